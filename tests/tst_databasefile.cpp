#include "PunchScreen.h"
#include "data/DataError.h"
#include "data/DataSource.h"
#include "data/PostgresFile.h"
#include "data/SiteModel.h"
#include "regional/Clock.h"

#include <QLabel>
#include <QUrlQuery>
#include <QtTest>

using namespace Qt::StringLiterals;

// What the terminal makes of the three files before any engine reads a row:
// files that are missing, and pointer files to a server that say nothing
// usable or point to a server that is not there.
class TestDatabaseFile : public QObject
{
    Q_OBJECT

private slots:
    void serverClientLoadsWithTheFirstPointer();
    void missingDatabaseIsNeverCreated();
    void unusablePointerStopsTheStart_data();
    void unusablePointerStopsTheStart();
    void pointerFormsThatAreTaken_data();
    void pointerFormsThatAreTaken();
};

bool libraryLoaded(const QByteArray& name)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Runs first: no other test of this process may have read a pointer file yet.
void TestDatabaseFile::serverClientLoadsWithTheFirstPointer()
{
    {
        PunchScreen punch;
        QVERIFY(punch.open());
        QVERIFY(punch.services().dialogs.shown().isEmpty());
    }
    QVERIFY(!libraryLoaded("/libpq.so"));

    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"pointer"_s);
    PostgresFile::configure(db, u"postgresql://punch@db.example/plant"_s);
    QVERIFY(libraryLoaded("/libpq.so"));
    QVERIFY(db.connectOptions().contains(u"user='punch'"_s));
}

void TestDatabaseFile::missingDatabaseIsNeverCreated()
{
    const SystemClock clock;
    const RegionalSettings regional {
        u"MM/dd/yyyy"_s, u"h:mm:ss AP"_s, QLatin1Char('.'), QLatin1Char(','), clock};
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    for (const QString& file :
        {SiteModel::jobPunchesFile, SiteModel::validationsFile, SiteModel::timeClockFile}) {
        DataSource data(u"Data"_s, file, u"WORK"_s, false, regional);
        QVERIFY_THROWS_EXCEPTION(DataError, data.refresh());
        QVERIFY(!data.isOpen());
        QVERIFY_THROWS_EXCEPTION(DataError, data.moveFirst());
    }
    QDir::setCurrent(previous);
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestDatabaseFile::unusablePointerStopsTheStart_data()
{
    QTest::addColumn<QByteArray>("pointer"); // empty: a folder of the file's name
    QTest::addColumn<QString>("reason");
    QTest::addColumn<ExitStatus>("status");

    const ExitStatus person = ExitStatus::NeedsPerson;
    const QString nothingUsable = u"Validations.mdb does not say where its database server is: "_s;
    QTest::newRow("a password in the address")
        << QByteArray("postgresql://punch:secret@db.example/plant\n")
        << nothingUsable + u"the address holds a password"_s << person;
    QTest::newRow("a password in keyword/value pairs")
        << QByteArray("host=db.example password=secret dbname=plant\n")
        << nothingUsable + u"the address holds a password"_s << person;
    QTest::newRow("an option libpq does not know, beside a password")
        << QByteArray("postgres://punch:secret@db.example/plant?colour=blue\n")
        << nothingUsable + u"'postgres://punch:***@db.example/plant?colour="_s << person;
    QTest::newRow("a keyword libpq does not know")
        << QByteArray("host=db.example colour=blue\n")
        << nothingUsable + u"'host=db.example colour=blue' is not a connection address"_s << person;
    QTest::newRow("a deadline that is not a number")
        << QByteArray("postgresql://db.example/plant?jobcosting_deadline=soon\n")
        << nothingUsable
            + u"jobcosting_deadline must be a number of seconds up to 3600, not 'soon'."_s
        << person;
    QTest::newRow("binary after the scheme")
        << QByteArray("postgresql://\x01\x02\xff\xfe\x1b[2J\n", 20)
        << nothingUsable + u"its first line holds bytes that are not text."_s << person;
    QTest::newRow("too long for a pointer")
        << QByteArray("postgresql://") + QByteArray(5000, 'x')
        << nothingUsable + u"it is too long (5013 bytes) to be a pointer file."_s << person;
    QTest::newRow("a folder of the file's name")
        << QByteArray() << u"Validations.mdb is a folder, not a database file."_s << person;
    QTest::newRow("no server there")
        << QByteArray("\xEF\xBB\xBFpostgresql:///plant?host=/nonexistent/folder\r\nnotes\n")
        << u"The database server of Validations.mdb (postgresql:///plant?host=/nonexistent/folder) "
           "could not be reached: "_s
        << ExitStatus::ServerAway;
    QTest::newRow("a host name of 300 characters")
        << QByteArray("postgresql://") + QByteArray(300, 'h') + QByteArray(".example/plant")
        << u"The database server of Validations.mdb (postgresql://hhhh"_s << ExitStatus::ServerAway;
}

// A pointer file that says nothing usable, or a server that is not there, is
// refused in the same words whatever is wrong: the file, then what is wrong,
// quoting only short printable texts, never a password.
void TestDatabaseFile::unusablePointerStopsTheStart()
{
    QFETCH(QByteArray, pointer);
    QFETCH(QString, reason);
    QFETCH(ExitStatus, status);
    PunchScreen punch;
    const QString path = punch.site().file(SiteModel::validationsFile);
    if (pointer.isEmpty()) {
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(pointer) > 0);
    }
    ScriptedDialogs& dialogs = punch.services().dialogs;
    dialogs.answer(Dialogs::Answer::Ok);

    punch.open();

    VERIFY_DIALOGS(dialogs);
    const Dialogs::Message shown = dialogs.shown().value(0).message;
    QVERIFY2(
        shown.text.startsWith(u"Job Costing cannot start: "_s + reason), qPrintable(shown.text));
    QVERIFY2(!shown.text.contains(u"secret"_s), qPrintable(shown.text));
    for (const QString& word : shown.text.split(QRegularExpression(u"\\s"_s))) {
        QVERIFY2(word.size() <= 60, qPrintable(word));
        for (const QChar c : word)
            QVERIFY2(c.isPrint(), qPrintable(word));
    }
    QCOMPARE(shown.icon, Dialogs::Icon::Critical);
    const RecordingProgram& program = punch.services().program;
    QCOMPARE(program.ends, 1);
    QCOMPARE(program.status, status);
    QVERIFY2(program.reason.startsWith(path + u": Job Costing cannot start: "_s + reason),
        qPrintable(program.reason));
    QVERIFY(punch.services().shell.opened.isEmpty());
    QVERIFY(punch.site().jobPunches().isEmpty());
}

void TestDatabaseFile::pointerFormsThatAreTaken_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("URI") << u"URI"_s;
    QTest::newRow("URI with blanks around it") << u" \t URI \t \r\nnotes"_s;
    QTest::newRow("URI with the terminal's deadline last") << u"URI&jobcosting_deadline=2.5"_s;
    QTest::newRow("URI with the terminal's deadline first") << u"DEADLINE_FIRST_URI"_s;
    QTest::newRow("keyword/value pairs") << u"host=HOST dbname=DB user=ROLE"_s;
    QTest::newRow("keyword/value pairs with the terminal's deadline")
        << u"jobcosting_deadline = 3 host=HOST dbname=DB user=ROLE"_s;
    QTest::newRow("keyword/value pairs with blanks around them")
        << u"\t host=HOST  dbname=DB user = ROLE \n"_s;
}

void TestDatabaseFile::pointerFormsThatAreTaken()
{
    if (testServer().isEmpty())
        QSKIP("No test server: JOBCOSTING_TEST_SERVER is not set.");
    QFETCH(QString, form);
    PunchScreen punch(Site::Contents::Demo, Engine::Server);
    const QString uri = punch.site().server()->uri();
    const QUrlQuery query(QUrl(uri).query());
    const QString pointer = QString(form)
                                .replace(u"DEADLINE_FIRST_URI"_s,
                                    QString(uri).replace(u'?', u"?jobcosting_deadline=4&"_s))
                                .replace(u"URI"_s, uri)
                                .replace(u"HOST"_s, query.queryItemValue(u"host"_s))
                                .replace(u"DB"_s, QUrl(uri).path().mid(1))
                                .replace(u"ROLE"_s, query.allQueryItemValues(u"user"_s).last());
    for (const QString& name :
        {SiteModel::jobPunchesFile, SiteModel::validationsFile, SiteModel::timeClockFile}) {
        QFile file(punch.site().file(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(pointer.toUtf8());
    }

    QVERIFY(punch.open());
    punch.type(u"Text34"_s, u"000123"_s);

    VERIFY_DIALOGS(punch.services().dialogs);
    QCOMPARE(punch.services().program.ends, 0);
    QCOMPARE(punch.find<QLabel>(u"Label5"_s)->text(), u"Walter Brennan"_s);
}

QTEST_MAIN(TestDatabaseFile)
#include "tst_databasefile.moc"
