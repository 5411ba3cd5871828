#include "PunchScreen.h"
#include "data/DataError.h"
#include "data/DataSource.h"
#include "data/PostgresFile.h"
#include "regional/Clock.h"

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
        {SiteBuilder::jobPunchesFile, SiteBuilder::validationsFile, SiteBuilder::timeClockFile}) {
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
    QTest::addColumn<QByteArray>("pointer");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a password in the address")
        << QByteArray("postgresql://punch:secret@db.example/plant\n") << u"holds a password"_s;
    QTest::newRow("an option libpq does not know")
        << QByteArray("postgres://db.example/plant?colour=blue\n") << u"not a connection URI"_s;
    QTest::newRow("no server there")
        << QByteArray("\xEF\xBB\xBFpostgresql:///plant?host=/nonexistent/folder\r\nnotes\n")
        << u"could not be reached"_s;
    QTest::newRow("too long for a pointer")
        << QByteArray("postgresql://") + QByteArray(5000, 'x') << u"too long"_s;
}

void TestDatabaseFile::unusablePointerStopsTheStart()
{
    QFETCH(QByteArray, pointer);
    QFETCH(QString, reason);
    PunchScreen punch;
    QFile file(punch.site().file(SiteBuilder::validationsFile));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(pointer) > 0);
    file.close();
    ScriptedDialogs& dialogs = punch.services().dialogs;
    dialogs.answer(Dialogs::Answer::Ok);

    punch.open();

    VERIFY_DIALOGS(dialogs);
    const Dialogs::Message shown = dialogs.shown().value(0).message;
    QVERIFY2(shown.text.startsWith(u"Job Costing cannot start: "_s)
            && shown.text.contains(file.fileName()) && shown.text.contains(reason),
        qPrintable(shown.text));
    QCOMPARE(shown.icon, Dialogs::Icon::Critical);
    QCOMPARE(punch.services().program.ends, 1);
    QVERIFY(punch.services().shell.opened.isEmpty());
    QVERIFY(punch.site().jobPunches().isEmpty());
}

QTEST_MAIN(TestDatabaseFile)
#include "tst_databasefile.moc"
