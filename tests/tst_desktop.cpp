#include "Files.h"
#include "Site.h"
#include "XDisplay.h"
#include "data/SiteModel.h"
#include "program/Language.h"
#include "ui/FormMetrics.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The built program on a real X server with a window manager, driven as a worker
// drives it: keys typed as a keyboard or a keyboard-wedge card reader types them
// (synthetic X key events), the pointer, and the real message boxes answered with
// keys. The rows are read back through a connection of the test's own.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyboardOnlyCycle_data();
    void keyboardOnlyCycle();
    void refusalsEndWithTheirStatus_data();
    void refusalsEndWithTheirStatus();
    void strayKeys_data();
    void strayKeys();
    void fixedDialogFrame();

private:
    bool x(const QString& tool, const QStringList& arguments, QString* output = nullptr) const
    {
        return m_display.x(tool, arguments, output);
    }
    void type(const QString& text) const { m_display.type(text); }
    void key(const QString& keys) const { m_display.key(keys); }
    // Keys sent in one burst, as a keyboard-wedge card reader sends them.
    void burst(const QStringList& keys, int delayMs) const
    {
        x(u"xdotool"_s, QStringList {u"key"_s, u"--delay"_s, QString::number(delayMs)} + keys);
    }
    QString waitForActive(const QString& title) const { return m_display.waitForActive(title); }
    // Starts the program in the site's folder, with stand-ins for the site's
    // sibling programs that note their start in started.log, under the locale
    // settings given (NAME=value, blank between) and no others.
    bool start(const QString& site, const QString& settings = u"LC_ALL=C.UTF-8"_s);
    // Presses the keys in the operator box that must come up next, and waits
    // until it is gone; a screenshot of the box first, when named.
    bool answer(const QString& title, const QStringList& keys, const QString& picture = {});
    QString startedPrograms() const;
    void screenshot(const QString& name) const;

    XDisplay m_display;
    QProcess m_program;
    QString m_site;
    QString m_window; // the punch screen
};

namespace {

const QString instruction = u"Job Costing - Operator Instruction"_s;

// Locale settings as NAME=value, blank between.
class Settings : public Environment
{
public:
    explicit Settings(const QString& settings)
    {
        for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts))
            m_values.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    QString variable(const char* name) const override
    {
        return m_values.value(QString::fromLatin1(name));
    }

private:
    QHash<QString, QString> m_values;
};

} // namespace

void TestDesktop::initTestCase()
{
    const QString missing = XDisplay::missing(
        {u"Xvfb"_s, u"openbox"_s, u"xdotool"_s, u"import"_s, u"xprop"_s, u"xwininfo"_s});
    if (!missing.isEmpty())
        QFAIL(qPrintable(missing + u" is missing (scripts/test installs it)"_s));
    XDisplay::tieToTest(m_program);
}

// A display of its own for every test: no window of an earlier one, whose
// number a new window may take, can pass for the active one.
void TestDesktop::init()
{
    QVERIFY(m_display.start());
}

void TestDesktop::cleanup()
{
    if (QTest::currentTestFailed())
        screenshot(u"failed"_s);
    XDisplay::stop({&m_program});
    m_display.stop();
    m_window.clear();
    Language::use({}, {});
}

bool TestDesktop::start(const QString& site, const QString& settings)
{
    m_site = site;
    for (const QString& program : {u"VexmoJC.exe"_s, u"Vexmo80.exe"_s}) {
        QFile script(QDir(site).filePath(program));
        if (!script.open(QIODevice::WriteOnly)
            || script.write(u"#!/bin/sh\necho %1 >> started.log\n"_s.arg(program).toUtf8()) < 0
            || !script.setPermissions(script.permissions() | QFile::ExeOwner))
            return false;
    }
    QProcessEnvironment environment = m_display.environment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(u"LC_"_s) || name == u"LANG"_s || name == u"LANGUAGE"_s)
            environment.remove(name);
    }
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts))
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    m_program.setProcessEnvironment(environment);
    m_program.setWorkingDirectory(site);
    m_program.start(QStringLiteral(JOBCOSTING_PROGRAM), {});
    return m_program.waitForStarted();
}

bool TestDesktop::answer(const QString& title, const QStringList& keys, const QString& picture)
{
    const QString box = waitForActive(title);
    if (box.isEmpty() || box == m_window)
        return false;
    if (!picture.isEmpty())
        screenshot(picture);
    for (const QString& pressed : keys)
        key(pressed);
    return QTest::qWaitFor([&] { return !x(u"xdotool"_s, {u"getwindowname"_s, box}); }, 20000);
}

QString TestDesktop::startedPrograms() const
{
    QFile log(QDir(m_site).filePath(u"started.log"_s));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

void TestDesktop::screenshot(const QString& name) const
{
    const QString file = QStringLiteral("%1/desktop-%2-%3.png")
                             .arg(QStringLiteral(JOBCOSTING_PICTURE_DIR),
                                 QString::fromLatin1(QTest::currentDataTag()), name)
                             .replace(u' ', u'-');
    m_display.screenshot(file);
}

void TestDesktop::keyboardOnlyCycle_data()
{
    QTest::addColumn<QString>("emptied"); // level tables
    QTest::addColumn<QString>("settings"); // of the locale
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("pieceKeys"); // none: the job pays no bonus
    QTest::addColumn<double>("pieces");
    QTest::addColumn<QStringList>("leaveKeys"); // none: Exit is clicked
    QTest::addColumn<QString>("started");

    // The deepest level chosen carries the bonus rate: Weld 0.35, Bracket 0.15.
    const QStringList none;
    const QStringList exitByKeyboard {u"Tab"_s, u"Return"_s};
    QTest::newRow("level 1") << u"Level2 Level3"_s << u"LC_ALL=C.UTF-8"_s << QStringList {u"12"_s}
                             << none << 0.0 << none << u"VexmoJC.exe"_s;
    QTest::newRow("levels 1 and 2, window closed")
        << u"Level3"_s << u"LC_ALL=en_GB.UTF-8"_s << QStringList {u"12"_s, u"7"_s}
        << QStringList {u"1"_s, u"2"_s} << 12.0 << QStringList {u"alt+F4"_s} << u"Vexmo80.exe"_s;
    QTest::newRow("three levels, decimal comma, Exit by keyboard")
        << QString() << u"LANG=fr_FR.UTF-8 LC_MESSAGES=en_US.UTF-8"_s
        << QStringList {u"12"_s, u"7"_s, u"3"_s} << QStringList {u"2"_s, u"comma"_s, u"5"_s} << 2.5
        << exitByKeyboard << u"VexmoJC.exe"_s;
    // A worker's rows are the same in every language; German and Polish short
    // dates do not pass the start's check, English ones do.
    QTest::newRow("German") << QString() << u"LANG=de_DE.UTF-8 LC_TIME=en_GB.UTF-8 LANGUAGE=de"_s
                            << QStringList {u"12"_s, u"7"_s, u"3"_s} << QStringList {u"1"_s, u"2"_s}
                            << 12.0 << exitByKeyboard << u"VexmoJC.exe"_s;
    QTest::newRow("French") << u"Level3"_s << u"LANG=fr_FR.UTF-8"_s << QStringList {u"12"_s, u"7"_s}
                            << QStringList {u"1"_s} << 1.0 << QStringList {u"alt+F4"_s}
                            << u"Vexmo80.exe"_s;
    QTest::newRow("Spanish") << u"Level2 Level3"_s << u"LANG=es_ES.UTF-8 LANGUAGE=es:en"_s
                             << QStringList {u"12"_s} << none << 0.0 << none << u"VexmoJC.exe"_s;
    QTest::newRow("Polish") << QString() << u"LANG=pl_PL.UTF-8 LC_TIME=en_GB.UTF-8 LANGUAGE=pl"_s
                            << QStringList {u"12"_s, u"7"_s, u"3"_s}
                            << QStringList {u"2"_s, u"comma"_s, u"5"_s} << 2.5 << exitByKeyboard
                            << u"VexmoJC.exe"_s;
}

void TestDesktop::keyboardOnlyCycle()
{
    QFETCH(QString, emptied);
    QFETCH(QString, settings);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, pieceKeys);
    QFETCH(double, pieces);
    QFETCH(QStringList, leaveKeys);
    QFETCH(QString, started);

    // The titles the worker reads, to find the windows by, in the language
    // the program chooses.
    QVERIFY(Language::use(Language::choose(Settings(settings), Language::translated()),
        {QStringLiteral(JOBCOSTING_TRANSLATIONS_DIR)}));
    const auto shown = [](const char* title) {
        return QCoreApplication::translate("JobCosting", title);
    };
    const QString window = shown("Job Costing ");
    const QString instruction = shown("Job Costing - Operator Instruction");

    Site site;
    for (const QString& table : emptied.split(u' ', Qt::SkipEmptyParts))
        site.sql(SiteModel::validationsFile, u"DELETE FROM "_s + table);
    const QDate firstDay = QDate::currentDate();
    QVERIFY(start(site.path(), settings));
    m_window = waitForActive(window);
    QVERIFY(!m_window.isEmpty());
    screenshot(u"1-shown"_s);

    // A card reader types the badge in its framing as soon as the window shows;
    // each item code is confirmed with Enter, and Enter presses the focused button.
    type(u";000123?"_s);
    for (const QString& code : codes) {
        type(code);
        key(u"Return"_s);
    }
    screenshot(u"2-new-job"_s);
    key(u"Return"_s);
    QVERIFY(answer(instruction, {u"Return"_s}, u"3-start-asked"_s));

    // Badge again, with the keypad's Enter, which then presses the focused End Job.
    QCOMPARE(waitForActive(window), m_window);
    type(u"123"_s);
    key(u"KP_Enter"_s);
    screenshot(u"4-end-job"_s);
    key(u"KP_Enter"_s);
    if (pieceKeys.isEmpty()) {
        // Escape does not take back a Yes/No question; Enter answers Yes.
        QVERIFY(answer(instruction, {u"Escape"_s, u"Return"_s}, u"5-end-asked"_s));
    } else {
        QVERIFY(answer(shown("Job Costing - Operator Information"), pieceKeys << u"Return"_s,
            u"5-pieces-asked"_s));
        // Is ... pieces correct?
        QVERIFY(answer(instruction, {u"Return"_s}, u"6-pieces-confirmed"_s));
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        site.jobPunches().value(0).value(u"Badge"_s), QVariant(u"Closed"_s), 20000);
    const QVariantMap row = site.jobPunches().constFirst();
    QCOMPARE(row.value(u"Name"_s), QVariant(u"Walter Brennan"_s));
    const QDate worked = row.value(u"DateWorked"_s).toDate();
    QVERIFY2(worked == firstDay || worked == QDate::currentDate(), qPrintable(worked.toString()));
    QStringList chosen;
    for (int level = 1; level <= 3; ++level)
        chosen << row.value(u"Level%1ItemCode"_s.arg(level)).toString();
    QCOMPARE(chosen, codes + QStringList(3 - codes.size(), QString()));
    QCOMPARE(row.value(u"Pieces"_s).toDouble(), pieces);

    // Leaving starts the site's program of that way out, once.
    QCOMPARE(waitForActive(window), m_window);
    if (leaveKeys.isEmpty()) {
        const QPoint exit = FormMetrics::rect(5160, 4920, 1815, 735).center();
        x(u"xdotool"_s,
            {u"mousemove"_s, u"--window"_s, m_window, QString::number(exit.x()),
                QString::number(exit.y()), u"click"_s, u"1"_s});
    }
    for (const QString& keys : leaveKeys)
        key(keys);
    QTRY_COMPARE_WITH_TIMEOUT(m_program.state(), QProcess::NotRunning, 20000);
    QCOMPARE(m_program.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(startedPrograms(), started + u'\n', 20000);
    QTest::qWait(200);
    QCOMPARE(startedPrograms(), started + u'\n');
}

void TestDesktop::strayKeys_data()
{
    QTest::addColumn<QString>("previous"); // Maria's punch before: start, cancel, end
    QTest::addColumn<QString>("mode"); // what the badge read brings up
    QTest::addColumn<QStringList>("read"); // the reader's burst, as X key names
    QTest::addColumn<int>("delayMs"); // between the reader's keys, 8 to 150 on real readers

    const auto reader = [](const char* digits, bool framed, const char* end) {
        QStringList keys;
        for (const char digit : std::string_view(digits))
            keys << QString(QLatin1Char(digit));
        if (framed)
            keys = QStringList {u"semicolon"_s} + keys + QStringList {u"question"_s};
        return QLatin1String(end).isEmpty() ? keys : keys << QLatin1String(end);
    };
    const struct
    {
        const char* previous;
        const char* mode;
        bool framed;
        const char* end;
        int delayMs;
    } rows[] = {
        {"", "new job", true, "Return", 8},
        {"", "end job", false, "Tab", 150},
        // At once: the keys come while the message opens, before it has the keyboard.
        {"", "unknown badge", false, "Return", 0},
        {"start", "new job", false, "KP_Enter", 8},
        {"start", "end job", true, "Return", 8},
        {"start", "unknown badge", true, "Tab", 8},
        {"cancel", "new job", false, "Tab", 150},
        {"cancel", "end job", true, "KP_Enter", 30},
        {"cancel", "unknown badge", false, "", 8},
        {"end", "new job", true, "", 8},
        {"end", "end job", false, "Return", 8},
        {"end", "unknown badge", true, "Return", 150},
    };
    for (const auto& row : rows) {
        const bool unknown = QLatin1String(row.mode) == QLatin1String("unknown badge");
        QTest::addRow("%s%s%s, %s %s, %d ms", row.previous, *row.previous ? " then " : "", row.mode,
            row.framed ? "framed" : "bare", *row.end ? row.end : "no end mark", row.delayMs)
            << QString::fromLatin1(row.previous) << QString::fromLatin1(row.mode)
            << reader(unknown ? "999999" : "004711", row.framed, row.end) << row.delayMs;
    }
}

// A worker swipes his card twice and presses Enter once more, after another
// worker started, cancelled or ended a job at the terminal: the second burst
// does nothing, the Enter only what Enter does where the worker is, and the
// terminal runs on. He then goes on by keyboard as if neither had come.
void TestDesktop::strayKeys()
{
    QFETCH(QString, previous);
    QFETCH(QString, mode);
    QFETCH(QStringList, read);
    QFETCH(int, delayMs);

    Site site;
    // Numeric item codes: the badge is a level-1 code too.
    site.sql(SiteModel::validationsFile,
        u"INSERT INTO Level1 VALUES ('004711', 'Stores', 3, 0, 'Department')"_s);
    const QString openJob = u"INSERT INTO JobPunches (Name, Badge, DateWorked, TimeStart, "
                            "TimeStop, Level1Description, Level1ItemCode, Level1ItemDescription, "
                            "Level1BonusRate) VALUES ('%1', 'Open', '2004-02-26', '07:00:00', "
                            "'07:00:00', 'Department', '12', 'Assembly', 0)"_s;
    if (mode == u"end job"_s)
        site.sql(SiteModel::jobPunchesFile, openJob.arg(u"Karen Johansson"_s));
    if (previous == u"end"_s)
        site.sql(SiteModel::jobPunchesFile, openJob.arg(u"Maria Lopez"_s));
    QVERIFY(start(site.path()));
    m_window = waitForActive(u"Job Costing "_s);
    QVERIFY(!m_window.isEmpty());
    const auto codes = [this](const QStringList& typed) {
        for (const QString& code : typed) {
            type(code);
            key(u"Return"_s);
        }
    };
    // End Job is two Tabs from where a read in end-job mode leaves the focus.
    const QStringList endJob {u"Tab"_s, u"Tab"_s, u"Return"_s};

    const QStringList maria {
        u"semicolon"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"2"_s, u"4"_s, u"question"_s, u"Return"_s};
    if (!previous.isEmpty())
        burst(maria, 8);
    if (previous == u"start"_s) {
        codes({u"12"_s, u"7"_s, u"3"_s});
        key(u"Return"_s);
        QVERIFY(answer(instruction, {u"Return"_s})); // the summary: OK
    } else if (previous == u"cancel"_s) {
        QTest::qWait(300);
        const QPoint cancel = FormMetrics::rect(2760, 4920, 1815, 735).center();
        x(u"xdotool"_s,
            {u"mousemove"_s, u"--window"_s, m_window, QString::number(cancel.x()),
                QString::number(cancel.y()), u"click"_s, u"1"_s});
    } else if (previous == u"end"_s) {
        for (const QString& keys : endJob)
            key(keys);
        QVERIFY(answer(instruction, {u"Return"_s})); // Are you sure ...? Yes
    }
    QCOMPARE(waitForActive(u"Job Costing "_s), m_window);
    const auto badgeOf = [&site](const QString& name) {
        for (const QVariantMap& row : site.jobPunches()) {
            if (row.value(u"Name"_s) == name)
                return row.value(u"Badge"_s).toString();
        }
        return QString();
    };
    const QString mariasJob = previous == u"start"_s ? u"Open"_s
        : previous == u"end"_s                       ? u"Closed"_s
                                                     : QString();
    QTRY_COMPARE_WITH_TIMEOUT(badgeOf(u"Maria Lopez"_s), mariasJob, 20000);
    QTest::qWait(300);
    const QList<QVariantMap> before = site.jobPunches();

    // The read, then the same burst again.
    burst(read, delayMs);
    const QString shown = mode == u"unknown badge"_s ? waitForActive(instruction) : m_window;
    QVERIFY(!shown.isEmpty());
    QTest::qWait(150);
    burst(read, delayMs);
    QTest::qWait(500);
    screenshot(u"swiped-twice"_s);
    QCOMPARE(waitForActive(mode == u"unknown badge"_s ? instruction : u"Job Costing "_s), shown);

    // Enter by hand: it closes the message, refuses the empty code, or does nothing.
    if (mode == u"end job"_s) {
        key(u"Return"_s);
        QTest::qWait(300);
        QCOMPARE(waitForActive(u"Job Costing "_s), m_window);
    } else {
        if (mode == u"new job"_s)
            key(u"Return"_s);
        QVERIFY(answer(instruction, {u"Return"_s}));
    }
    QCOMPARE(waitForActive(u"Job Costing "_s), m_window);
    screenshot(u"enter-by-hand"_s);

    QList<QVariantMap> expected = before;
    if (mode == u"new job"_s) {
        codes({u"12"_s, u"7"_s, u"3"_s});
        key(u"Return"_s);
        QVERIFY(answer(instruction, {u"Return"_s})); // the summary: OK
        QTRY_COMPARE_WITH_TIMEOUT(site.jobPunches().size(), before.size() + 1, 20000);
        const QVariantMap row = site.jobPunches().constLast();
        QCOMPARE(row.value(u"Name"_s), QVariant(u"Karen Johansson"_s));
        QStringList chosen;
        for (int level = 1; level <= 3; ++level)
            chosen << row.value(u"Level%1ItemCode"_s.arg(level)).toString();
        QCOMPARE(chosen, (QStringList {u"12"_s, u"7"_s, u"3"_s}));
        expected << row;
    } else if (mode == u"end job"_s) {
        for (const QString& keys : endJob)
            key(keys);
        QVERIFY(answer(instruction, {u"Return"_s})); // Are you sure ...? Yes
        QTRY_COMPARE_WITH_TIMEOUT(badgeOf(u"Karen Johansson"_s), u"Closed"_s, 20000);
        expected.first() = site.jobPunches().constFirst(); // Karen's, the first row
    }
    QCOMPARE(site.jobPunches(), expected);
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(startedPrograms().isEmpty());
}

// The window manager gives the screen the frame of a fixed dialog: a title bar
// whose one button closes it, which hands over to the site's punch program.
void TestDesktop::fixedDialogFrame()
{
    Site site;
    QVERIFY(start(site.path()));
    m_window = waitForActive(u"Job Costing "_s);
    QVERIFY(!m_window.isEmpty());
    screenshot(u"frame"_s);

    QString actions;
    QVERIFY(x(u"xprop"_s, {u"-id"_s, m_window, u"_NET_WM_ALLOWED_ACTIONS"_s}, &actions));
    for (const char* allowed : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"})
        QVERIFY2(actions.contains(QLatin1String(allowed)), qPrintable(actions));
    for (const char* refused : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE",
             "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"})
        QVERIFY2(!actions.contains(QLatin1String(refused)), qPrintable(actions));

    // The close button is the right end of the title bar, above the window.
    QString info, extents;
    QVERIFY(x(u"xwininfo"_s, {u"-id"_s, m_window}, &info));
    QVERIFY(x(u"xprop"_s, {u"-id"_s, m_window, u"_NET_FRAME_EXTENTS"_s}, &extents));
    const auto number = [&info](const QString& label) {
        return info.section(label, 1).section(u'\n', 0, 0).trimmed().toInt();
    };
    const QStringList frame = extents.section(u'=', 1).split(u',');
    QCOMPARE(frame.size(), 4); // left, right, top, bottom
    const int right = number(u"Absolute upper-left X:"_s) + number(u"Width:"_s);
    const int top = number(u"Absolute upper-left Y:"_s);
    const int titleBar = frame.at(2).trimmed().toInt();
    x(u"xdotool"_s,
        {u"mousemove"_s, QString::number(right - titleBar / 2), QString::number(top - titleBar / 2),
            u"click"_s, u"1"_s});
    QTRY_COMPARE_WITH_TIMEOUT(m_program.state(), QProcess::NotRunning, 20000);
    QCOMPARE(m_program.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(startedPrograms(), u"Vexmo80.exe\n"_s, 20000);
}

void TestDesktop::refusalsEndWithTheirStatus_data()
{
    QTest::addColumn<QByteArray>("validations"); // empty: as the site tool made it
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logged");

    QTest::newRow("no level in use")
        << QByteArray() << 78 << u"Validations.mdb: the table Level1"_s;
    QTest::newRow("a pointer with a password")
        << QByteArray("postgresql://punch:secret@db.example/plant\n") << 78
        << u"Validations.mdb: Job Costing cannot start: Validations.mdb does not say"_s;
    QTest::newRow("a server that is not there")
        << QByteArray("postgresql:///plant?host=/nonexistent/folder\n") << 75
        << u"Validations.mdb: Job Costing cannot start: The database server of Validations.mdb"_s;
}

// A refusal at start waits for the operator, then ends with the status that
// tells the kiosk service whether starting again can help, and leaves its
// reason, with the file it concerns, in the log.
void TestDesktop::refusalsEndWithTheirStatus()
{
    QFETCH(QByteArray, validations);
    QFETCH(int, status);
    QFETCH(QString, logged);
    // A fresh site from the site tool, which will not overwrite it with a demo site.
    QTemporaryDir folder;
    const auto siteTool = [&folder](const QStringList& options) {
        return QProcess::execute(QStringLiteral(JOBCOSTING_SITE_TOOL),
            QStringList {u"create"_s, folder.path()} + options);
    };
    QCOMPARE(siteTool({}), 0);
    const QMap<QString, QByteArray> made = folderFiles(folder.path());
    QCOMPARE(made.size(), 3);
    QCOMPARE(siteTool({u"--demo"_s}), 1);
    QVERIFY(folderFiles(folder.path()) == made);
    if (!validations.isEmpty()) {
        QFile file(QDir(folder.path()).filePath(u"Validations.mdb"_s));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(validations);
    }

    // Refused at once, and nothing else is started.
    m_program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QVERIFY(start(folder.path()));
    QVERIFY(!waitForActive(instruction).isEmpty());
    screenshot(u"refused"_s);
    QVERIFY(answer(instruction, {u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(m_program.state(), QProcess::NotRunning, 20000);
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), status);
    QVERIFY(startedPrograms().isEmpty());
    const QStringList log = QString::fromLocal8Bit(m_program.readAllStandardError())
                                .split(u'\n', Qt::SkipEmptyParts)
                                .filter(u"jobcosting: "_s);
    QCOMPARE(log.size(), 1);
    const QString expected = u"jobcosting: "_s + QDir(folder.path()).filePath(logged);
    QVERIFY2(log.first().startsWith(expected), qPrintable(log.first()));
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
