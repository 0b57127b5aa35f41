// The dorvanel command run as a user runs it, on a SQLite file of its own. In the command lines
// below, {X} stands for the key made of X and %1, %2... for the values given with the line.

#include "platform/ComponentFile.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "platform/SystemUser.h"
#include "repository/DocumentText.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace dorvanel::test;
using Result = CliResult;
using CliTest = CliFixture;

const char RawContent[] = "first\0second\r\n\xff\x00\x01 end";
const QByteArray BinaryContent(RawContent, sizeof RawContent - 1);

QJsonArray jsonRows(const Result& result) { return QJsonDocument::fromJson(result.out).array(); }

// The names an import printed after the keys, in order.
std::string printed(const Result& result) {
    QStringList names;
    for (const QString& line : result.outLines()) names << line.mid(34);
    return names.join(u' ').toStdString();
}

// A character beyond U+FFFF is two UTF-16 units, and the second may look like a byte of a name
// that is not UTF-8 (U+1F480 ends in U+DC80): the file is still the one named, by store and import.
TEST_F(CliTest, NamesBeyondTheBasicPlaneReachTheirFiles) {
    const QString name = QStringLiteral("calavera\U0001F480.txt");
    writeFile(QStringLiteral("entrada/") + name, "hueso");
    EXPECT_FALSE(store("entrada/%1 --name Calavera", {name}).isEmpty());
    const Result imported = runLine("import entrada --parent {P} --parent-type Cliente");
    EXPECT_TRUE(ended(imported, 0) && imported.outLines().value(0).endsWith(name)) << imported;
}

// Every write to the device fails as on a full disk. Only the device: a file put in its place
// would be written and then replace it.
TEST_F(CliTest, FullDiskEndsWithItsOwnStatus) {
    struct stat full {};
    if (::stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode))
        GTEST_SKIP() << "/dev/full is not a character device here: no disk to fill";
    writeFile(QStringLiteral("datos.bin"), BinaryContent);
    const QString guid = store("datos.bin --name Datos");
    EXPECT_TRUE(ended(runLine("get %1 -o /dev/full", {guid}), 6, QStringLiteral("dorvanel: disco lleno (ENOSPC): ")));
}

// Content comes back byte for byte to a file (to standard output under load), and a download page is made;
// an outside reference gives its location. Links come and go one at a time, and rm takes the rest.
TEST_F(CliTest, ContentComesBackAsStoredAndLinksComeOffOneByOne) {
    writeFile(QStringLiteral("datos.bin"), BinaryContent);
    const QString guid = store("datos.bin --name Datos --parent {P} --parent {Q} --parent-type Cliente");
    EXPECT_TRUE(ended(runLine("get %1 -o copia.bin", {guid}), 0));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("copia.bin"))), BinaryContent);

    EXPECT_TRUE(ended(runLine("download %1", {guid}), 0, QStringLiteral("Página de descarga: ") + dir.path()));
    // The work files go as the program ends: the download's copy of the content, and a picture's
    // miniature.
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("foto.jpg"))));
    EXPECT_TRUE(ended(runLine("rm %1", {store("foto.jpg --name Foto")}), 0));
    for (const char* workFile : {"temp.bin", "Temp.bmp"})
        EXPECT_FALSE(QFile::exists(dorvanel::ComponentFile::tempFolder() + QLatin1Char('/') + QLatin1String(workFile)))
            << workFile;

    const QString outside = store("https://example.org/catalogo.pdf --url --name Catalogo");
    EXPECT_EQ(runLine("get %1", {outside}).lastLine(), QStringLiteral("https://example.org/catalogo.pdf"));

    EXPECT_EQ(runLine("parents %1", {guid}).out, (key('P') + '\n' + key('Q') + '\n').toUtf8())
        << "one key per line, and nothing for the list's closing empty entry";
    EXPECT_TRUE(ended(runLine("unlink {P} %1", {guid}), 0));
    EXPECT_TRUE(ended(runLine("link {R} %1 --parent-type Cliente", {guid}), 0));
    EXPECT_EQ(runLine("parents %1", {guid}).outLines(), (QStringList{key('Q'), key('R')}));
    EXPECT_EQ(listedNames("--parents {R}"), QStringList{QStringLiteral("Datos")}) << "a link of the system's";
    EXPECT_TRUE(ended(runLine("rm %1", {guid}), 0));
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Catalogo")});
    EXPECT_TRUE(listedNames("--all").isEmpty()) << "its links went with it";
}

// With the trash's tables (init adds them) rm moves a document there with its links, under the
// --user name; restore brings both back, purge deletes for good; --purge, or a database without
// the trash, deletes at once as before.
TEST_F(CliTest, RmMovesToTheTrashFromWhichRestoreBringsTheDocumentBackAndPurgeDeletesIt) {
    writeFile(QStringLiteral("acta.txt"), "acta");
    for (const QString& url : engines()) {
        useDatabase(url);
        const QString guid = store("acta.txt --name Acta --parent {P} --parent {Q} --parent-type Cliente");
        EXPECT_TRUE(ended(runLine("--user ana rm %1", {guid}), 0, QStringLiteral("papelera")));
        EXPECT_TRUE(listedNames("--all").isEmpty());
        const Result trash = runLine("trash");
        EXPECT_TRUE(ended(trash, 0, guid) &&
                    trash.out.contains("	ana	Acta	" + (key('P') + ',' + key('Q')).toUtf8()))
            << trash;
        const QJsonArray json = QJsonDocument::fromJson(runLine("trash --json").out).array();
        EXPECT_EQ(json.at(0)[QStringLiteral("links")].toArray().size(), 2);
        EXPECT_TRUE(ended(runLine("purge --older-than 1"), 0, QStringLiteral("para siempre: 0")));

        EXPECT_TRUE(ended(runLine("restore %1", {guid}), 0, QStringLiteral("restaurado")));
        EXPECT_EQ(runLine("parents %1", {guid}).outLines(), (QStringList{key('P'), key('Q')}));
        EXPECT_TRUE(ended(runLine("restore %1", {guid}), 4)) << "no longer in the trash";
        EXPECT_TRUE(ended(runLine("restore ABC"), 2));
        EXPECT_TRUE(ended(runLine("restore %1 --version 0", {guid}), 2));
        EXPECT_TRUE(ended(runLine("rm %1", {guid}), 0));
        EXPECT_TRUE(ended(runLine("purge"), 0, QStringLiteral("para siempre: 1")));
        EXPECT_TRUE(ended(runLine("trash"), 0, QStringLiteral("vacía")));

        const QString purged = store("acta.txt --name Acta --parent {P} --parent-type Cliente");
        EXPECT_TRUE(ended(runLine("rm %1 --purge", {purged}), 0, QStringLiteral("Documento eliminado")));
        EXPECT_TRUE(ended(runLine("trash"), 0, QStringLiteral("vacía")));
        EXPECT_TRUE(listedNames("--all").isEmpty());
    }
    useDatabase(engines().first());
    // A database from before the trash, and so before the versions and the record of changes, whose
    // triggers read it.
    for (const char* statement :
         {"DROP TRIGGER DocText_Forget", "DROP TRIGGER DocText_Refill", "DROP TRIGGER DocText_Replaced",
          "DROP TRIGGER Docs_ForgetVersions", "DROP TABLE DocsTrash", "DROP TABLE DocLinkTrash",
          "DROP TRIGGER DocAudit_DocInsert", "DROP TRIGGER DocAudit_DocReplace", "DROP TRIGGER DocAudit_DocEdit",
          "DROP TRIGGER DocAudit_DocDelete", "DROP TRIGGER DocAudit_LinkInsert", "DROP TRIGGER DocAudit_LinkDelete",
          "DROP TRIGGER DocAudit_LinkUpdate", "DROP TABLE DocAudit"})
        sqlValue(QString::fromLatin1(statement));
    const QString guid = store("acta.txt --name Acta");
    EXPECT_TRUE(ended(runLine("rm %1", {guid}), 0, QStringLiteral("Documento eliminado")));
    EXPECT_TRUE(listedNames().isEmpty());
    for (const char* command : {"trash", "purge", "restore {M}"})
        EXPECT_TRUE(ended(runLine(command), 1, QStringLiteral("no tiene papelera"))) << command;
}

// The database in use, or one of its journals, is never written over, whatever the name it is
// given; nothing is written, and the database stays as it was.
TEST_F(CliTest, GetRefusesToWriteOverTheDatabaseInUse) {
    writeFile(QStringLiteral("a.txt"), "a");
    const QString guid = store("a.txt --name A");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_EQ(::symlink("cli.sqlite", QFile::encodeName(dir.filePath(QStringLiteral("enlace.sqlite"))).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("cli.sqlite"))).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("duro.sqlite"))).constData()),
              0);
    const QByteArray before = readFile(dir.filePath(QStringLiteral("cli.sqlite")));
    for (const QString& target :
         {dir.filePath(QStringLiteral("cli.sqlite")), QStringLiteral("sub/../cli.sqlite"),
          QStringLiteral("enlace.sqlite"), QStringLiteral("duro.sqlite"), QStringLiteral("./cli.sqlite-journal"),
          QStringLiteral("sub/../cli.sqlite-wal"), QStringLiteral("cli.sqlite-shm")}) {
        const Result refused = runLine("get %1 -o %2", {guid, target});
        EXPECT_TRUE(ended(refused, 2, target + QStringLiteral(" es el archivo")) &&
                    refused.err.contains(QStringLiteral("de la base de datos en uso")))
            << target.toStdString() << '\n'
            << refused;
    }
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("cli.sqlite"))), before);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("cli.sqlite*")}), QStringList{QStringLiteral("cli.sqlite")});
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("A")});
}

// A copy that fails halfway (here as the file grows past the size the system lets it take)
// leaves the file it was to replace whole, and no part of the copy anywhere.
TEST_F(CliTest, GetThatFailsHalfwayLeavesTheOldFileWhole) {
    writeFile(QStringLiteral("grande.bin"), QByteArray(1 << 20, 'g'));
    const QString guid = store("grande.bin --name Grande");
    writeFile(QStringLiteral("copia.bin"), "la copia anterior");
    runner.inChild = [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    };
    const Result failed = runLine("get %1 -o copia.bin", {guid});
    EXPECT_TRUE(ended(failed, 1, QStringLiteral("No se pudo escribir en copia.bin")) &&
                failed.err.contains(QStringLiteral("(EFBIG)")))
        << failed;
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("copia.bin"))), QByteArray("la copia anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("copia*")}), QStringList{QStringLiteral("copia.bin")});
}

// A page printed for later goes on delivering its own document after others of its type were
// downloaded: each links to a content of its own, named after its document and readable by its
// owner only.
TEST_F(CliTest, EachDownloadPageDeliversItsOwnDocument) {
    writeFile(QStringLiteral("a.pdf"), "contenido A");
    writeFile(QStringLiteral("b.pdf"), "contenido B, otro");
    const QString a = store("a.pdf --name Contrato");
    const QString b = store("b.pdf --name Contrato");
    const auto linkedContent = [&](const QString& guid) {
        const Result result = runLine("download %1", {guid});
        EXPECT_TRUE(ended(result, 0));
        const QString page = result.lastLine().section(QStringLiteral(": "), 1);
        const QRegularExpressionMatch href =
            QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(QString::fromUtf8(readFile(page)));
        EXPECT_TRUE(href.hasMatch()) << page.toStdString();
        return href.captured(1);
    };
    const QString first = linkedContent(a);
    const QString second = linkedContent(b);
    EXPECT_EQ(readFile(first), QByteArray("contenido A"));
    EXPECT_EQ(readFile(second), QByteArray("contenido B, otro"));
    const auto mode = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    for (const QString& content : {first, second}) {
        EXPECT_EQ(QFileInfo(content).fileName(), QStringLiteral("Contrato.pdf"));
        EXPECT_EQ(mode(content), 0600) << content.toStdString();
        EXPECT_EQ(mode(QFileInfo(content).path()), 0700) << content.toStdString();
    }
}

// Every parent's documents are filtered alike, however many parents are named: a thousand on the
// command line (more than SQLite's expression depth allows in one statement), or more than a
// command line holds in a file. Each document is listed once, whichever of its parents are named.
TEST_F(CliTest, ListFiltersEveryParentAlikeHoweverManyAreNamed) {
    writeFile(QStringLiteral("a.txt"), "a");
    writeFile(QStringLiteral("tabla.csv"), "a;b");
    store("a.txt --name Apdf --type pdf --parent-type Cliente --parent {A}");
    const QString both =
        store("a.txt --name Ambos --description nota --keywords ab --parent {A} --parent {B} --parent-type Cliente");
    EXPECT_TRUE(
        ended(runLine("link {B} %1 --parent-type Cliente --no-sys", {store("a.txt --name Bmano --type pdf")}), 0));
    store("tabla.csv --name Suelto");

    const QJsonArray rows = jsonRows(runLine("list --json --parents {B}"));
    ASSERT_EQ(rows.size(), 1);
    QStringList fields;
    for (const char* field : {"guid", "name", "description", "keywords", "type"})
        fields << rows[0][QLatin1String(field)].toString();
    EXPECT_EQ(fields, words(both + QStringLiteral(" Ambos nota ab txt")));

    QStringList keys;
    for (int n = 0; n < 10000; ++n) keys << QStringLiteral("K%1").arg(n, 31, 10, QLatin1Char('0'));
    keys.insert(500, key('B'));
    keys.insert(700, key('A'));
    keys << key('A');
    writeFile(QStringLiteral("claves.txt"), keys.join(QLatin1Char('\n')).toUtf8());
    const QString thousand = keys.mid(0, 1000).join(QLatin1Char(','));
    const std::pair<const char*, const char*> cases[] = {
        {"", "Ambos Apdf Bmano Suelto"},
        {"--all", "Ambos Apdf Bmano"},
        {"--type csv", "Suelto"},
        {"--parents {A},{B} --type pdf", "Apdf"},
        {"--parents {A},{B} --no-sys", "Bmano"},
        {"--parents %1", "Ambos Apdf"},
        {"--parents-from claves.txt", "Ambos Apdf"},
    };
    for (const auto& [options, names] : cases)
        EXPECT_EQ(listedNames(options, {thousand}), words(QString::fromUtf8(names))) << options;
}

// On either engine, times carry their offset (in a zone half an hour off the hour here) and each
// document tells its content's size and whether it is an outside reference. Whatever a text holds,
// JSON gives it back as it is (bytes that are not UTF-8, which another host may leave, replaced)
// and the table keeps one aligned line per document.
TEST_F(CliTest, ListGivesTimesSizesAndTextsAsTheyAreOnEitherEngine) {
    runner.platform << std::pair{QStringLiteral("TZ"), QStringLiteral("Asia/Kolkata")};
    const QStringList databases = engines();
    const QString odd = QStringLiteral("Ñandú \"dicho\" \\ barra\ttab\nlínea \x01");
    writeFile(QStringLiteral("datos.bin"), BinaryContent);
    const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"));
    for (const QString& url : databases) {
        const bool onSqlite = url == databases[0];
        ASSERT_NO_FATAL_FAILURE(useDatabase(url));
        const QStringList guids{store("datos.bin --name %1", {odd}),
                                store("https://example.org/c.pdf --url --name Enlace")};

        const QJsonArray rows = jsonRows(runLine("list --json"));
        ASSERT_EQ(rows.size(), 2) << url.toStdString();
        for (const QJsonValue& row : rows) {
            for (const char* field : {"created", "timestamp"}) {
                const QString time = row[QLatin1String(field)].toString();
                const qint64 age = QDateTime::fromString(time, Qt::ISODateWithMs).secsTo(QDateTime::currentDateTime());
                EXPECT_TRUE(iso.match(time).hasMatch() && age >= 0 && age < 600 &&
                            (!onSqlite || time.endsWith(QStringLiteral("+05:30"))))
                    << time.toStdString();
            }
        }
        EXPECT_TRUE(rows[0][QStringLiteral("name")].toString() == odd &&
                    rows[0][QStringLiteral("size")].toInteger() == BinaryContent.size() &&
                    !rows[0][QStringLiteral("outside")].toBool() && rows[1][QStringLiteral("size")].isNull() &&
                    rows[1][QStringLiteral("outside")].toBool())
            << QJsonDocument(rows).toJson().toStdString();
        if (onSqlite) {  // written with plain SQL, whose trigger stamps the test's own local time
            sqlValue(QStringLiteral("UPDATE Docs SET Description = CAST(? AS TEXT) WHERE Sys_GUID = ?"),
                     {QByteArray("ca\xff\xfe"), guids[1]});
            EXPECT_EQ(jsonRows(runLine("list --json"))[1][QStringLiteral("description")].toString(),
                      QStringLiteral("ca\uFFFD\uFFFD"));
        }

        const QStringList table = runLine("list").outLines();
        const qsizetype guidColumn = table.value(0).indexOf(QStringLiteral("Sys_GUID"));
        EXPECT_TRUE(table.size() == 3 &&
                    table[0].contains(QRegularExpression(QStringLiteral("Creado.*Tamaño.*Externo"))) &&
                    table[1].contains(QRegularExpression(QStringLiteral(" %1 +no ").arg(BinaryContent.size()))) &&
                    table[2].contains(QRegularExpression(QStringLiteral("\\d  +sí  "))) &&
                    table[1].indexOf(guids[0]) == guidColumn && table[2].indexOf(guids[1]) == guidColumn)
            << table.join(u'\n').toStdString();
    }
}

// On PostgreSQL a database without the tables is told by the relation missing, not by the
// refusals that followed in the aborted transaction. Then the server process of the command's
// own session dies as in a crash (kill -9 from a trigger on the first document written; the
// server then restarts every session): the command stops at once with status 5 and names the
// database, and import tries no further file. So does verify when the server crashes while it
// reads. A failure after the commit (the digests' table moved aside as the import's transaction
// commits) leaves the file reported as stored, which it is.
TEST_F(CliTest, OnPostgreSqlMissingTablesAndALostConnectionAreToldForWhatTheyAre) {
    const QString server = engines().value(1);  // the server, emptied
    if (server.isEmpty()) GTEST_SKIP() << "DORVANEL_TEST_PG_URL is not set: no PostgreSQL server to lose";
    writeFile(QStringLiteral("a.txt"), "a");
    for (const char* name : {"lote/a.txt", "lote/b.txt", "lote/c.txt"}) writeFile(QString::fromLatin1(name), name);
    const auto on = [&](const char* line) {
        return runner.run(QStringList{QStringLiteral("--db"), server} + commandLine(line));
    };
    // The server takes a moment to start its sessions again after each crash.
    const auto awaitServer = [&] {
        for (int attempt = 0; attempt < 100 && !ended(on("list"), 0); ++attempt) QThread::msleep(100);
    };
    const Result bare = on("list");
    EXPECT_TRUE(ended(bare, 1, QStringLiteral("relation \"docs\" does not exist")) &&
                bare.err.count(QStringLiteral("42P01")) == 1 && !bare.err.contains(QStringLiteral("25P02")))
        << bare;
    ASSERT_TRUE(ended(on("init"), 0));
    EXPECT_TRUE(ended(on("reindex"), 0, QStringLiteral("Índice de palabras rehecho")));
    QFile large(writeFile(QStringLiteral("grande.bin"), {}));
    ASSERT_TRUE(large.resize(64 * 1024 * 1024));
    ASSERT_TRUE(ended(on("store grande.bin --name Grande"), 0));
    const auto connection = dorvanel::Connection::open(server);
    for (const char* statement :
         {"CREATE FUNCTION Docs_Hide() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
          "ALTER TABLE DocDigests RENAME TO DocDigestsAside; RETURN NULL; END $$",
          "CREATE CONSTRAINT TRIGGER Docs_Hide AFTER INSERT ON Docs DEFERRABLE INITIALLY DEFERRED "
          "FOR EACH ROW EXECUTE FUNCTION Docs_Hide()"})
        connection->Execute(QString::fromLatin1(statement));
    writeFile(QStringLiteral("uno/d.txt"), "d");
    const Result committed = on("import uno --parent {P} --parent-type Cliente");
    EXPECT_TRUE(
        ended(committed, 0, QStringLiteral("pero no se pudo ver si otro documento ya tenía el mismo contenido")) &&
        committed.outLines().size() == 1 && !committed.err.contains(QStringLiteral("no guardado: ")))
        << committed;
    for (const char* statement : {"DROP TRIGGER Docs_Hide ON Docs", "ALTER TABLE DocDigestsAside RENAME TO DocDigests",
                                  "DELETE FROM DocLink", "DELETE FROM dorvanel_imports"})
        connection->Execute(QString::fromLatin1(statement));
    connection->Execute(QStringLiteral(
        "CREATE FUNCTION Docs_Crash() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', 'kill -9 ' || pg_backend_pid()); RETURN NEW; END $$"));
    connection->Execute(
        QStringLiteral("CREATE TRIGGER Docs_Crash BEFORE INSERT ON Docs FOR EACH ROW EXECUTE FUNCTION Docs_Crash()"));
    const QString lost = QStringLiteral("se perdió la conexión con ") +
                         QUrl(server).toDisplayString(QUrl::RemovePassword);
    for (const char* line : {"store a.txt --name A", "import lote --parent {P} --parent-type Cliente"}) {
        awaitServer();
        const Result result = on(line);
        EXPECT_TRUE(ended(result, 5, lost) && result.err.count(QStringLiteral("no guardado")) <= 1)
            << line << ": " << result;
    }

    // What verify said when the server crashed while it read; nothing when it ended before the
    // crash reached it, which on a busy machine happens: it is then run again.
    const auto verifyThroughACrash = [&]() -> std::optional<Result> {
        awaitServer();
        QProcess verifying;
        runner.start(verifying, {QStringLiteral("--db"), server + QStringLiteral("&application_name=dorvanel_verify"),
                                 QStringLiteral("verify")});
        const auto killer = dorvanel::Connection::open(server);
        bool crashed = false;
        while (!crashed && !verifying.waitForFinished(5)) {
            const auto backend = killer->Execute(
                QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = 'dorvanel_verify' "
                               "AND query ILIKE '%docs%'"));
            if (backend->Eof()) continue;
            // The crash ends this connection too.
            raisedBy([&] {
                killer->Execute(
                    QStringLiteral("COPY (SELECT 1) TO PROGRAM 'kill -9 %1'").arg(backend->value(0).toInt()));
            });
            crashed = true;
        }
        verifying.waitForFinished(60000);
        if (!crashed) return std::nullopt;
        return Result{verifying.exitCode(), {}, QString::fromUtf8(verifying.readAllStandardError())};
    };
    std::optional<Result> verified;
    for (int attempt = 0; attempt < 5 && !verified; ++attempt) verified = verifyThroughACrash();
    ASSERT_TRUE(verified) << "verify ended before the crash reached it, five times";
    EXPECT_TRUE(ended(*verified, 5, QStringLiteral("se perdió la conexión con")));
    awaitServer();
}

// Every file not stored is named with its reason, and a file that could not be stored makes the
// run exit 1; the next run stores only what is not there yet, unless told to store it again. A
// name need not be UTF-8.
TEST_F(CliTest, ImportStoresEachFileOnceAndSaysWhatItLeftOut) {
    const QString folder = dir.filePath(QStringLiteral("entrada"));
    for (const QString& name :
         {QStringLiteral("c.csv"), QStringLiteral("a.txt"), QStringLiteral(".oculto"), QStringLiteral("sub/d.txt")})
        writeFile(QStringLiteral("entrada/") + name, name.toUtf8());
    const QByteArray latin1Name = QFile::encodeName(folder) + "/caf\xe9.txt";
    const int made = ::open(latin1Name.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_TRUE(made >= 0 && ::write(made, "cafe", 4) == 4 && ::close(made) == 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/tubo")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/falta.txt"), folder + QStringLiteral("/roto.txt")));
    // Named from the working folder, where a name has to be made absolute from its bytes.
    const auto import = [this](const char* options) {
        return run(commandLine("import entrada --parent-type Cliente --parent {P}") + commandLine(options));
    };

    const Result first = import("");
    EXPECT_EQ(first.status, 1) << first;
    EXPECT_EQ(printed(first), "a.txt c.csv caf\\xe9.txt") << first;
    for (const char* reported :
         {"omitido: .oculto: oculto; se guarda con --hidden", "omitido: sub/: carpeta; se entra con --recursive",
          "omitido: tubo: no es un archivo regular", "no guardado: roto.txt: No se puede abrir", "(ENOENT)"})
        EXPECT_TRUE(first.err.contains(QString::fromUtf8(reported))) << reported << '\n' << first;

    writeFile(QStringLiteral("entrada/falta.txt"), "ya está");
    const Result second = import("--recursive --hidden");
    EXPECT_TRUE(ended(second, 0, QStringLiteral("omitido: a.txt: ya importado")));
    EXPECT_EQ(printed(second), ".oculto falta.txt roto.txt sub/d.txt") << second;

    const Result again = import("--again");
    EXPECT_TRUE(ended(again, 0) && printed(again) == printed(first) + " falta.txt roto.txt") << again;
    // Every content is there already, the one under a name that is not UTF-8 too.
    const Result once = import("--again --dedup");
    EXPECT_TRUE(ended(once, 0) && printed(once) == printed(again)) << once;
    EXPECT_EQ(listedNames("--parents {P}").size(), 12);
    EXPECT_TRUE(listedNames().contains(QStringLiteral("caf\\xe9")));
    ::unlink(latin1Name.constData());  // which the temporary folder could not remove, not knowing its name
}

// A link back to the folder itself is not walked again, a link out of the folder is left out and
// named unless links are to be followed, and a link that stays inside is stored.
TEST_F(CliTest, ImportStaysInsideTheFolderUnlessAskedToFollowLinks) {
    const QString folder = dir.filePath(QStringLiteral("entrada"));
    writeFile(QStringLiteral("entrada/a.txt"), "a");
    writeFile(QStringLiteral("entrada/sub/b.txt"), "b");
    writeFile(QStringLiteral("secreto.txt"), "secreto");
    writeFile(QStringLiteral("otra/c.txt"), "c");
    const std::pair<QString, const char*> links[] = {
        {folder, "sub/arriba"},  // the whole folder again, by its absolute path
        {QStringLiteral("a.txt"), "dentro.txt"},
        {dir.filePath(QStringLiteral("secreto.txt")), "fuera.txt"},
        {QStringLiteral("../otra"), "otra"},
    };
    for (const auto& [target, name] : links)
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(folder + '/' + QLatin1String(name)).constData()),
                  0);

    const Result inside = runLine("import entrada --recursive --parent-type Cliente --parent {P}");
    EXPECT_TRUE(ended(inside, 0) && printed(inside) == "a.txt dentro.txt sub/b.txt") << inside;
    for (const QString& reported :
         {QStringLiteral("omitido: fuera.txt: enlace a %1, fuera de la carpeta; se sigue con --follow-links")
              .arg(dir.filePath(QStringLiteral("secreto.txt"))),
          QStringLiteral("omitido: otra: enlace a %1,").arg(dir.filePath(QStringLiteral("otra")))})
        EXPECT_TRUE(inside.err.contains(reported)) << reported.toStdString() << '\n' << inside;
    const Result following = runLine("import entrada --recursive --follow-links --parent-type Cliente --parent {Q}");
    EXPECT_TRUE(ended(following, 0) && printed(following) == "a.txt dentro.txt fuera.txt otra/c.txt sub/b.txt")
        << following;
}

// An unreadable subfolder is named with the reason and the import goes on beside it. Root reads
// any folder, so a test run as root takes that right from the program.
TEST_F(CliTest, ImportGoesPastASubfolderItCannotRead) {
    if (::geteuid() == 0) {
        if (::prctl(PR_CAPBSET_READ, CAP_SETPCAP) != 1)
            GTEST_SKIP() << "run as root, which cannot be kept from reading a folder here";
        runner.inChild = [] {
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH);
        };
    }
    const QString folder = dir.filePath(QStringLiteral("entrada"));
    writeFile(QStringLiteral("entrada/a.txt"), "a");
    writeFile(QStringLiteral("entrada/cerrada/b.txt"), "b");
    writeFile(QStringLiteral("entrada/z/c.txt"), "c");
    ASSERT_EQ(::chmod(QFile::encodeName(folder + QStringLiteral("/cerrada")).constData(), 0), 0);
    const Result imported = runLine("import entrada --recursive --parent-type Cliente --parent {P}");
    ::chmod(QFile::encodeName(folder + QStringLiteral("/cerrada")).constData(), 0700);
    EXPECT_TRUE(ended(imported, 1, QStringLiteral("no guardado: cerrada/: No se puede leer la carpeta")) &&
                imported.err.contains(QStringLiteral("(EACCES)")) && printed(imported) == "a.txt z/c.txt")
        << imported;
}

// Matching words is the word index's own; here each option narrows what it finds and the table
// shows the key of each document found.
TEST_F(CliTest, SearchNarrowsByLimitTypeAndParents) {
    writeFile(QStringLiteral("contrato.txt"), "contrato");
    writeFile(QStringLiteral("camiones.txt"), "camiones");
    const QString contract =
        store("contrato.txt --name Contrato --description Camión --parent {P} --parent-type Cliente");
    store("camiones.txt --name Camiones --type csv");
    for (const auto& [line, count] : {std::pair{"search cami --json --limit 1", 1},
                                      {"search cami --json --type csv", 1},
                                      {"search cami --json --parents {P}", 1},
                                      {"search cami --json --parents {Q}", 0}}) {
        const Result found = runLine(line);
        EXPECT_TRUE(found.status == 0 && jsonRows(found).size() == count) << line << '\n' << found;
    }
    const QStringList table = runLine("search contrato").outLines();
    EXPECT_TRUE(table.size() == 2 && table[1].contains(contract)) << table.join(u'\n').toStdString();
}

// reindex --content reads the text of the documents that have none, once, through the extraction
// program. A document found only through its text comes after one found by name, says so, and
// shows a snippet of the text: in the JSON, and on a line of its own under its row of the table.
TEST_F(CliTest, SearchSaysWhereItMatchedAndReindexReadsMissingTexts) {
    writeFile(QStringLiteral("acta.txt"), "acta de la reunión");
    const QString byText = store("acta.txt --name Acta");
    const QString byName = store("acta.txt --name Camión");
    // store read their texts already; forgotten, as in a database filled before texts were read.
    EXPECT_TRUE(ended(runLine("reindex --content"), 0, QStringLiteral("Textos leídos: 0")));
    sqlValue(QStringLiteral("DELETE FROM DocText"));
    EXPECT_TRUE(ended(runLine("reindex --content"), 0, QStringLiteral("Textos leídos: 2")));
    EXPECT_TRUE(ended(runLine("reindex --content"), 0, QStringLiteral("Textos leídos: 0")));
    EXPECT_TRUE(ended(runLine("reindex --content --all"), 0, QStringLiteral("Textos leídos: 2")));
    EXPECT_TRUE(ended(runLine("reindex --all"), 2, QStringLiteral("la opción --all solo vale con --content")));
    const QJsonArray read = jsonRows(runLine("search reunion --json"));
    EXPECT_TRUE(read.size() == 2 && read[0][QStringLiteral("matched")] == QStringLiteral("content") &&
                read[0][QStringLiteral("snippet")] == QStringLiteral("acta de la [reunión]"))
        << QJsonDocument(read).toJson().toStdString();
    dorvanel::storeDocumentText(*dorvanel::Connection::open(database()), byText,
                                QStringLiteral("llegó el camión\nrojo"));

    const QJsonArray rows = jsonRows(runLine("search camion --json"));
    ASSERT_EQ(rows.size(), 2) << QJsonDocument(rows).toJson().toStdString();
    EXPECT_EQ(rows[0][QStringLiteral("guid")], byName);
    EXPECT_EQ(rows[0][QStringLiteral("matched")], QStringLiteral("fields"));
    EXPECT_TRUE(rows[0][QStringLiteral("snippet")].isNull());
    EXPECT_EQ(rows[1][QStringLiteral("matched")], QStringLiteral("content"));
    EXPECT_EQ(rows[1][QStringLiteral("snippet")], QStringLiteral("llegó el [camión]\nrojo"));
    const QStringList table = runLine("search camion").outLines();
    EXPECT_TRUE(table.size() == 4 && table[2].contains(byText) &&
                table[3] == QStringLiteral("    llegó el [camión] rojo"))
        << table.join(u'\n').toStdString();
}

// A content changed with plain SQL anywhere, by one byte at either end or by its size, or gone
// altogether, is reported for its document alone; a row without a digest waits for --backfill.
TEST_F(CliTest, VerifyReportsExactlyTheDocumentsWhoseContentChanged) {
    writeFile(QStringLiteral("uno.bin"), BinaryContent);
    writeFile(QStringLiteral("dos.bin"), QByteArray(3 << 20, 'x'));
    const QString intact = store("uno.bin --name Uno");
    const auto damage = [&](const std::function<void(QByteArray&)>& change) {
        const QString guid = store("dos.bin --name Dos");
        QByteArray content = sqlValue(QStringLiteral("SELECT Data FROM Docs WHERE Sys_GUID = ?"), {guid}).toByteArray();
        change(content);
        sqlValue(QStringLiteral("UPDATE Docs SET Data = ? WHERE Sys_GUID = ?"), {content, guid});
        return guid;
    };
    QStringList damaged{
        damage([](QByteArray& content) { content[0] = 'y'; }),
        damage([](QByteArray& content) { content[content.size() - 1] = 'y'; }),
        damage([](QByteArray& content) { content.chop(1); }),
        store("dos.bin --name Vaciado"),
    };
    sqlValue(QStringLiteral("UPDATE Docs SET Data = NULL WHERE Sys_GUID = ?"), {damaged.last()});
    sqlValue(QStringLiteral("INSERT INTO Docs (Sys_GUID, Name, Data) VALUES (?, 'Plano', ?)"),
             {key('Z'), BinaryContent});

    const Result verified = runLine("verify");
    QStringList reported;
    for (const QString& line : verified.outLines()) reported << line.section(QStringLiteral("  "), 0, 0);
    EXPECT_TRUE(ended(verified, 1, QStringLiteral("Sin resumen guardado: 1")) && reported == damaged) << verified;
    EXPECT_TRUE(verified.out.contains("ya no tiene contenido")) << verified;
    EXPECT_TRUE(ended(runLine("verify --backfill"), 0, QStringLiteral("Resúmenes calculados: 1\n")));
    EXPECT_TRUE(ended(runLine("verify %1 {Z}", {intact}), 0, QStringLiteral("verificados: 2")));
}

// The record names --user for the program's writes and nobody for plain SQL's, which waits
// unsealed; verify exits 0 on the whole chain and 1, naming the entry, once it is altered.
TEST_F(CliTest, AuditListsWhoDidWhatAndVerifyExitsByTheChain) {
    writeFile(QStringLiteral("acta.txt"), "acta");
    const Result stored = runLine("--user Ana store acta.txt --name Acta --parent-type Cliente --parent {P}");
    ASSERT_TRUE(ended(stored, 0)) << stored;
    const QString guid = stored.lastLine();
    EXPECT_TRUE(ended(runLine("--user Luis unlink {P} %1", {guid}), 0));
    sqlValue(QStringLiteral("UPDATE Docs SET Name = 'Plano' WHERE Sys_GUID = ?"), {guid});

    const Result listed = runLine("audit %1", {guid});
    const QStringList lines = listed.outLines();
    ASSERT_TRUE(ended(listed, 0) && lines.size() == 4) << listed;
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" Ana guardado ") + guid)) << listed;
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" Ana vinculado ") + guid + QLatin1Char(' ') + key('P'))) << listed;
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" Luis desvinculado "))) << listed;
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("pendiente")) &&
                lines[3].contains(QStringLiteral("(SQL directo) editado")))
        << listed;
    const QJsonArray entries = jsonRows(runLine("audit --json"));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].toObject()[QStringLiteral("sha256")].toString().size(), 64);
    EXPECT_TRUE(entries[3].toObject()[QStringLiteral("entry")].isNull());
    EXPECT_TRUE(ended(runLine("audit --since 2999-01-01"), 0) && runLine("audit --since 2999-01-01").out.isEmpty());
    EXPECT_TRUE(ended(runLine("audit --since mañana"), 2, QStringLiteral("--since")));

    EXPECT_TRUE(ended(runLine("audit verify"), 0, QStringLiteral("íntegro: 3 entradas, último hash ")));
    sqlValue(QStringLiteral("UPDATE DocAudit SET Who = 'Eva' WHERE Entry = 2"));
    EXPECT_TRUE(ended(runLine("audit verify"), 1, QStringLiteral("entrada 2 alterada")));
}

// Without --dedup the same content is stored again, and the run names the document that held it;
// with it, store and import link that document instead. duplicates then finds the two that hold it.
TEST_F(CliTest, DedupLinksTheDocumentThatHoldsTheSameContent) {
    writeFile(QStringLiteral("acta.txt"), "acta");
    writeFile(QStringLiteral("carpeta/acta.txt"), "acta");
    const QString original = store("acta.txt --name Acta");
    const Result again = runLine("store acta.txt --name Copia");
    EXPECT_TRUE(ended(again, 0, original) && again.lastLine() != original) << again;
    const Result linked = runLine("store acta.txt --name Otra --dedup --parent-type Cliente --parent {P}");
    EXPECT_TRUE(ended(linked, 0, QStringLiteral("ya existía con el mismo contenido: ") + original) &&
                linked.lastLine() == original)
        << linked;
    const Result imported = runLine("import carpeta --dedup --parent-type Cliente --parent {Q}");
    EXPECT_TRUE(ended(imported, 0, original + QStringLiteral("  acta.txt")) &&
                imported.err.contains(QStringLiteral(": 0 nuevos y 1 que ya estaban guardados")))
        << imported;
    EXPECT_EQ(runLine("parents %1", {original}).outLines(), (QStringList{key('P'), key('Q')}));
    EXPECT_EQ(listedNames(), words(QStringLiteral("Acta Copia")));

    const QJsonArray groups = jsonRows(runLine("duplicates --json"));
    EXPECT_TRUE(groups.size() == 1 && groups[0][QStringLiteral("guids")].toArray().size() == 2 &&
                groups[0][QStringLiteral("spareBytes")].toInt() == 4)
        << QJsonDocument(groups).toJson().toStdString();
}

// What init adds beside the documented tables serves on either engine from the start (search,
// duplicates and --dedup are worked on both by the load, concurrency and dedup tests). Linking a
// document to a parent it is linked to adds nothing.
TEST_F(CliTest, AddedCommandsWorkOnEveryEngineRightAfterInitAndLinkOnce) {
    writeFile(QStringLiteral("acta.txt"), "acta");
    for (const QString& url : engines()) {
        useDatabase(url);
        const QString stored = store("acta.txt --name Acta");
        EXPECT_TRUE(ended(runLine("verify"), 0, QStringLiteral("verificados: 1"))) << url.toStdString();
        EXPECT_TRUE(ended(runLine("link {P} %1 --parent-type Cliente", {stored}), 0, QStringLiteral("vinculado a")));
        EXPECT_TRUE(ended(runLine("link {P} %1", {stored}), 0, QStringLiteral("ya estaba vinculado a ") + key('P')));
        EXPECT_EQ(runLine("parents %1", {stored}).outLines(), QStringList{key('P')}) << url.toStdString();
    }
}

// replace keeps each content as a version, under the name --user gives, which versions lists and
// get --version gives back; the current content again adds none, and its text replaces the old.
TEST_F(CliTest, ReplaceKeepsEachContentAsAVersionThatGetGivesBack) {
    writeFile(QStringLiteral("uno.txt"), "primera redacción");
    writeFile(QStringLiteral("dos.txt"), "segunda redacción, más larga");
    for (const QString& url : engines()) {
        SCOPED_TRACE(url.toStdString());
        useDatabase(url);
        const QString guid = store("uno.txt --name Acta");
        EXPECT_TRUE(ended(runLine("--user ana replace %1 dos.txt", {guid}), 0, QStringLiteral("2\n")));
        EXPECT_TRUE(ended(runLine("replace %1 dos.txt", {guid}), 0, QStringLiteral("Sin cambios")));
        const QJsonArray versions = jsonRows(runLine("versions %1 --json", {guid}));
        ASSERT_EQ(versions.size(), 2) << QJsonDocument(versions).toJson().toStdString();
        EXPECT_EQ(versions[0][QStringLiteral("madeBy")], dorvanel::systemUserName())
            << "who stored it, as the record tells";
        EXPECT_EQ(versions[1][QStringLiteral("madeBy")], QStringLiteral("ana"));
        EXPECT_EQ(versions[1][QStringLiteral("size")], 30);
        EXPECT_TRUE(!versions[0][QStringLiteral("current")].toBool() &&
                    versions[1][QStringLiteral("current")].toBool());
        EXPECT_TRUE(
            versions[1][QStringLiteral("madeAt")].toString().contains(QRegularExpression("T.*([+-]\\d\\d:\\d\\d|Z)$")));
        const QStringList table = runLine("versions %1", {guid}).outLines();
        EXPECT_TRUE(table.size() == 2 && table[1].startsWith(QStringLiteral("*  2  ")) &&
                    table[1].contains(QStringLiteral(" ana ")))
            << table.join(u'\n').toStdString();

        EXPECT_TRUE(ended(runLine("get %1 --version 1 -o v1.txt", {guid}), 0));
        EXPECT_EQ(readFile(dir.filePath(QStringLiteral("v1.txt"))), "primera redacción");
        EXPECT_EQ(runLine("get %1 --version 2", {guid}).out, "segunda redacción, más larga");
        EXPECT_EQ(jsonRows(runLine("search segunda --json")).size(), 1) << "the new content's text";
        EXPECT_EQ(jsonRows(runLine("search primera --json")).size(), 0) << "not the old one's";
        EXPECT_TRUE(ended(runLine("restore %1 --version 1", {guid}), 0, QStringLiteral("Versión actual de")));
        EXPECT_EQ(jsonRows(runLine("search primera --json")).size(), 1) << "the restored content's text";

        EXPECT_TRUE(ended(runLine("get %1 --version 4", {guid}), 4, QStringLiteral("no tiene la versión 4")));
        EXPECT_TRUE(ended(runLine("get %1 --version cero", {guid}), 2, QStringLiteral("--version")));
        EXPECT_TRUE(ended(runLine("replace {M} dos.txt"), 4, QStringLiteral("No existe el documento")));
        EXPECT_TRUE(ended(runLine("versions {M}"), 4, QStringLiteral("No existe el documento")));
        EXPECT_TRUE(ended(runLine("replace %1 falta.txt", {guid}), 4, QStringLiteral("falta.txt")));
    }
}

// A content changed with plain SQL keeps the digest recorded before it: --dedup then stores the
// file anew rather than link a document that no longer holds it, whether the size changed or
// only the bytes, and links the new one the next time.
TEST_F(CliTest, DedupLinksOnlyADocumentThatStillHoldsTheContent) {
    writeFile(QStringLiteral("a.bin"), QByteArray(3000, 'a'));
    // On SQLite, and on PostgreSQL.
    const std::pair<const char*, const char*> changes[] = {
        {"UPDATE Docs SET Data = x'00' WHERE Sys_GUID = ?", "UPDATE Docs SET Data = '\\x00'::bytea WHERE Sys_GUID = ?"},
        {"UPDATE Docs SET Data = zeroblob(3000) WHERE Sys_GUID = ?",
         "UPDATE Docs SET Data = decode(repeat('00', 3000), 'hex') WHERE Sys_GUID = ?"},
    };
    for (const QString& url : engines()) {
        useDatabase(url);
        for (const auto& [onSqlite, onPostgreSql] : changes) {
            const QString changed = store("a.bin --name A");
            sqlValue(QString::fromLatin1(url.startsWith(QLatin1String("sqlite:")) ? onSqlite : onPostgreSql),
                     {changed});
            const Result again = runLine("store a.bin --name B --dedup");
            EXPECT_TRUE(ended(again, 0, QStringLiteral("el documento %1 ya no tiene el contenido").arg(changed)) &&
                        again.err.contains(QStringLiteral("se guardó como documento nuevo: ") + again.lastLine()) &&
                        again.lastLine() != changed)
                << onSqlite << '\n'
                << again;
            EXPECT_EQ(runLine("get %1", {again.lastLine()}).out, QByteArray(3000, 'a'));
            EXPECT_EQ(store("a.bin --name C --dedup"), again.lastLine()) << onSqlite;
            sqlValue(QStringLiteral("DELETE FROM Docs"));
        }
    }
}

// A database with only the documented tables, as an earlier version or another program made it:
// storing works, what needs the added tables says how to get them, and init adds them.
TEST_F(CliTest, ADatabaseWithOnlyTheDocumentedTablesStoresAndInitCompletesIt) {
    for (const char* statement : {"DROP TRIGGER DocWords_Insert", "DROP TRIGGER DocWords_Update",
                                  "DROP TRIGGER DocWords_Delete", "DROP TRIGGER DocDigests_Delete",
                                  "DROP TABLE DocWordsPending", "DROP TABLE DocWords", "DROP TABLE DocDigests"})
        sqlValue(QString::fromLatin1(statement));
    writeFile(QStringLiteral("acta.txt"), "acta");
    const QString stored = store("acta.txt --name Acta");
    for (const char* name : {"lote/a.txt", "lote/b.txt"}) writeFile(QString::fromLatin1(name), name);
    for (const char* line : {"search acta", "verify", "duplicates", "store acta.txt --name Otra --dedup",
                             "import lote --parent {P} --parent-type Cliente --dedup"}) {
        const Result refused = runLine(line);
        EXPECT_TRUE(ended(refused, 1, QStringLiteral("«dorvanel init» la añade")) &&
                    refused.err.count(QStringLiteral("init")) == 1 &&
                    !refused.err.contains(QStringLiteral("no guardado")))
            << line << ": " << refused;
    }

    EXPECT_TRUE(ended(runLine("init"), 0));
    EXPECT_TRUE(ended(runLine("reindex"), 0));
    EXPECT_TRUE(ended(runLine("search acta"), 0, stored));
    EXPECT_TRUE(ended(runLine("verify --backfill"), 0, QStringLiteral("Resúmenes calculados: 1\n")));
}

// The four tables as a host makes them, with no defaults for the times: a stored document still
// gets both.
TEST_F(CliTest, ADatabaseTheHostMadeGetsTheTimesOfWhatIsStored) {
    const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("host.sqlite"));
    const auto host = dorvanel::Connection::open(url);
    for (const char* statement :
         {"CREATE TABLE Docs (Sys_PK INTEGER PRIMARY KEY, Sys_GUID TEXT, Sys_DTCreated TEXT, Sys_TimeStamp TEXT, "
          "Name TEXT, Description TEXT, Works TEXT, TypeData TEXT, storeout INTEGER, urlfile TEXT, Data BLOB, "
          "MiniData BLOB)",
          "CREATE TABLE DocLink (FK_Parent TEXT, FK_Doc TEXT, TypeParent TEXT, Sis INTEGER)",
          "CREATE VIEW DocLinks AS SELECT FK_Parent, FK_Doc, TypeParent, Sis FROM DocLink",
          "CREATE VIEW qryJoin AS SELECT d.*, l.FK_Parent, l.Sis FROM Docs d JOIN DocLink l ON l.FK_Doc = d.Sys_GUID"})
        host->Execute(QString::fromLatin1(statement));
    writeFile(QStringLiteral("acta.txt"), "acta");
    ASSERT_TRUE(ended(runner.run(commandLine("--db %1 store acta.txt --name Acta", {url})), 0));
    const QJsonObject row = jsonRows(runner.run(commandLine("--db %1 list --json", {url}))).at(0).toObject();
    for (const char* time : {"created", "timestamp"})
        EXPECT_TRUE(row.value(QLatin1String(time)).toString().startsWith(QString::number(QDate::currentDate().year())))
            << time << ": " << QJsonDocument(row).toJson().toStdString();
}

// On a terminal the progress bar counts the item at work, up to the last.
TEST_F(CliTest, ProgressBarCountsUpToTheLastItem) {
    for (const char* name : {"a.txt", "b.txt"}) store("%1 --name %1", {writeFile(QString::fromLatin1(name), name)});
    const Result verified = runner.runOnTerminal(withDatabase({QStringLiteral("verify")}));
    EXPECT_TRUE(verified.status == 0 && verified.out.contains("] 2/2 ")) << verified;
}

// Texts from the database and names from the file system reach the terminal with their control
// characters escaped, so that none colours the screen or splits a line.
TEST_F(CliTest, ControlCharactersFromStoredTextsAndFileNamesAreShownEscaped) {
    writeFile(QStringLiteral("a.txt"), "a");
    store("a.txt --name %1 --description %2", {QStringLiteral("esc\x1b[31mrojo"), QStringLiteral("x\u009by")});
    writeFile(QStringLiteral("raros/linea\nrota\r\x1b.txt"), "b");
    const std::pair<const char*, const char*> cases[] = {
        {"list", "esc\\x1b[31mrojo"},
        {"search esc", "x\\u009by"},
        {"import raros --parent {P} --parent-type Cliente", "linea\\nrota\\r\\x1b.txt"},
    };
    for (const auto& [line, shown] : cases) {
        const Result result = runLine(line);
        const QString all = QString::fromUtf8(result.out) + result.err;
        EXPECT_TRUE(ended(result, 0, QString::fromUtf8(shown)) && !all.contains(QChar(0x1b)) &&
                    !all.contains(QChar(0x9b)) && !all.contains(u'\r'))
            << line << ": " << result;
    }
}

// Photographed, each dialog is its client area and closes as Cancelar closes it (exit 1, no key
// printed) or, for browse, as Cerrar (exit 0), even on a database without tables; none is shown
// when nobody could see it. The demo adds no samples to a database that has documents.
TEST_F(CliTest, PhotographedDialogsAreTheirClientAreaAndChangeNothing) {
    writeFile(QStringLiteral("informe.txt"), "informe");
    const QString guid = store("informe.txt --name Informe --parent {P} --parent-type Cliente");
    const QString picture = dir.filePath(QStringLiteral("dialogo.png"));
    const QString empty = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("vacia.sqlite"));
    dorvanel::Connection::open(empty);  // the file, without tables
    // The command lines' values: %1 the test's database, %2 one without tables, %3 the stored
    // document and %4 the photograph.
    const QStringList values{database(), empty, guid, picture};
    // Where nothing can be drawn, not even off screen.
    const QStringList noPlatform = words(QStringLiteral("QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY"));
    const QSize none(0, 0);
    const std::tuple<const char*, int, QSize, const char*, QStringList> cases[] = {
        {"--db %1 edit %3 --screenshot %4", 1, {552, 212}, "", {}},
        {"--db %2 find --no-sys --parents {P} --screenshot %4", 1, {590, 393}, "", {}},
        {"--db %1 browse {P} --info Informes --parent-type Cliente --screenshot %4", 0, {766, 467}, "", {}},
        {"--db %1 edit %3 --screenshot %4", 1, none, "necesita una pantalla", noPlatform},
        {"--db %1 edit %3", 1, none, "necesita una pantalla", {}},
        {"--db %1 demo", 1, none, "necesita una pantalla", {}},
    };
    for (const auto& [line, status, size, error, unsetVariables] : cases) {
        QFile::remove(picture);
        const Result shown = runner.run(commandLine(line, values), unsetVariables);
        const QString said = QString::fromUtf8(error);
        EXPECT_TRUE(ended(shown, status, said) && shown.out.isEmpty() && said.isEmpty() == shown.err.isEmpty())
            << line << ": " << shown;
        EXPECT_EQ(QImage(picture, "PNG").size(), size) << line;
    }
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("Informe")});
}

// Without a database named, the tour leaves the default one as it found it.
TEST_F(CliTest, TourRunsAgainOnTheSameDatabaseAndOnAThrowawayOneWithoutIt) {
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_TRUE(ended(runLine("tour"), 0));
    const QString demoParent = QStringLiteral("DEMO").leftJustified(32, QLatin1Char('0'));
    EXPECT_EQ(listedNames("--parents %1", {demoParent}).size(), 8) << "each run adds four documents";
    EXPECT_TRUE(ended(runner.run({QStringLiteral("tour")}), 0));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Dorvanel/dorvanel.sqlite"))));
}

// Commands that show nothing never load Qt's platform, so that a display out of reach stops
// none of them; nothing but their own words reaches standard error, not even a server's notices
// (a second init finds every table there). The query parameters of a libpq URL win over the URL's
// other parts.
TEST_F(CliTest, ConsoleCommandsNeedNoDisplayAndPrintOnlyTheirOwnOutput) {
    writeFile(QStringLiteral("a.txt"), "a");
    const QString guid = store("a.txt --name A");
    QList<QStringList> quiet;
    for (const char* line : {"--db %1 list", "--db %1 get %2", "--db %1 parents %2", "help"})
        quiet << commandLine(line, {database(), guid});
    if (const QString server = qEnvironmentVariable("DORVANEL_TEST_PG_URL"); !server.isEmpty()) {
        QUrl url(server);
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("port"), QString::number(url.port()));
        query.addQueryItem(QStringLiteral("user"), url.userName());
        query.addQueryItem(QStringLiteral("application_name"), QStringLiteral("dorvanel prueba"));
        url.setPort(1);
        url.setUserName(QStringLiteral("nadie"));
        url.setQuery(query);
        for (const char* line : {"--db %1 init", "--db %1 init", "--db %1 list"})
            quiet << commandLine(line, {url.toString()});
    }
    runner.platform = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                       {QStringLiteral("DISPLAY"), QStringLiteral(":97")}};
    for (const QStringList& arguments : quiet) {
        const Result result = runner.run(arguments, {QStringLiteral("XDG_RUNTIME_DIR")});
        EXPECT_TRUE(result.status == 0 && result.err.isEmpty()) << result;
    }
}

// Help comes before any database opens, so these runs name one that cannot. Every command has
// its own help, which lists its options.
TEST_F(CliTest, HelpNamesEveryCommandAndEachCommandsOptions) {
    const QStringList unopenable{QStringLiteral("--db"), QStringLiteral("sqlite:/nonexistent/cli.sqlite")};
    const QString general = QString::fromUtf8(runner.run(unopenable + commandLine("--help")).out);
    for (const QString& command :
         words(QStringLiteral("init store link unlink parents list search verify duplicates get replace versions "
                              "open download add edit find browse rm trash restore purge import demo tour help"))) {
        EXPECT_TRUE(general.contains(QStringLiteral("\n  ") + command + ' ')) << command.toStdString();
        EXPECT_TRUE(ended(runner.run(unopenable + QStringList{command, QStringLiteral("--help")}), 0,
                          QStringLiteral("Uso: dorvanel ") + command));
    }
    const Result import = runner.run(unopenable + commandLine("help import"));
    for (const char* option :
         {"--parent ", "--parent-type ", "--recursive ", "--hidden ", "--again ", "--dedup ", "--follow-links "})
        EXPECT_TRUE(import.out.contains(option)) << option << '\n' << import;
    EXPECT_TRUE(ended(runner.run(unopenable), 2, QStringLiteral("\n  import ")));
    const QRegularExpression versionLine(QStringLiteral("^dorvanel \\d+\\.\\d+\\.\\d+\\n$"));
    const Result version = runner.run(commandLine("--version"));
    EXPECT_TRUE(version.status == 0 && versionLine.match(QString::fromUtf8(version.out)).hasMatch()) << version;
}

// The program and the component speak English where the user's language is English, and Spanish
// for any other language, as for the C locale the other tests run in.
TEST_F(CliTest, SpeaksEnglishOnlyWhereTheUsersLanguageIsEnglish) {
    const QString missing = dir.filePath(QStringLiteral("falta.sqlite"));
    const struct {
        const char* lang;
        QStringList said;  // the help, a command's help, a usage error, the component's failure
    } cases[] = {
        {"en_US.UTF-8",
         {QStringLiteral(
              "Usage: dorvanel [--db URL] [--user NAME] COMMAND [ARGUMENTS]\n\nStores documents in a database"),
          QStringLiteral("Usage: dorvanel store FILE --name NAME [OPTIONS]\n\nOptions:\n  --name NAME"),
          QStringLiteral("dorvanel: unknown command: bogus\nSee dorvanel --help"),
          QStringLiteral("The database file %1 does not exist").arg(missing)}},
        {"de_DE.UTF-8",
         {QStringLiteral(
              "Uso: dorvanel [--db URL] [--user NOMBRE] ORDEN [ARGUMENTOS]\n\nGuarda documentos en una base de datos"),
          QStringLiteral("Uso: dorvanel store ARCHIVO --name NOMBRE [OPCIONES]\n\nOpciones:\n  --name NOMBRE"),
          QStringLiteral("dorvanel: orden desconocida: bogus\nVea dorvanel --help"),
          QStringLiteral("No existe el archivo de base de datos %1").arg(missing)}},
    };
    for (const auto& c : cases) {
        runner.platform << std::pair{QStringLiteral("LANG"), QString::fromLatin1(c.lang)};
        const QStringList system{QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES")};
        const Result runs[] = {runner.run(commandLine("--help"), system),
                               runner.run(commandLine("store --help"), system),
                               runner.run(commandLine("bogus"), system),
                               runner.run(commandLine("--db sqlite:%1 list", {missing}), system)};
        runner.platform.removeLast();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(QString::fromUtf8(runs[i].out).contains(c.said[i]) || runs[i].err.contains(c.said[i]))
                << c.lang << ": " << runs[i];
    }
}

// Failures say what failed and why, print nothing else, exit with the status of their kind and
// leave nothing behind (not even a document that could not be linked); usage errors, a malformed key
// among them, come before any database opens. Reading never creates a database: init does.
TEST_F(CliTest, RefusalsExplainThemselvesAndExitWithTheirStatus) {
    // One byte more than SQLite holds by default, in a sparse file that takes no room.
    QFile huge(writeFile(QStringLiteral("enorme.bin"), {}));
    ASSERT_TRUE(huge.resize(1000000001));
    writeFile(QStringLiteral("a.txt"), "a");
    writeFile(QStringLiteral("vacio.txt"), "\n\n");
    const QString missing = dir.filePath(QStringLiteral("falta.sqlite"));
    const QString bare = dir.filePath(QStringLiteral("sin-tablas.sqlite"));
    dorvanel::Connection::open(QStringLiteral("sqlite:") + bare);
    // The command lines' values: %1 the test's database, %2 a file that is missing, %3 a file
    // without tables, %4 a key one character short, %5 a server that cannot be reached, %6 more
    // parents than a dialog takes on SQLite, %7 an empty word.
    const QStringList values{database(),
                             missing,
                             bare,
                             key('P').mid(1),
                             QStringLiteral("postgresql://nadie:secreta@127.0.0.1:1/base"),
                             QStringList(999, key('P')).join(u','),
                             QString()};
    const std::tuple<const char*, int, const char*> cases[] = {
        {"--db %1 get {U}", 4, "No existe el documento {U}"},
        {"--db %1 unlink {P} {U}", 4, "El documento {U} no está vinculado a {P}"},
        {"--db %1 open {U}", 1, ": no se abrió nada. En su lugar: dorvanel get {U} -o ARCHIVO"},
        {"--db %1 store enorme.bin --name E", 6,
         "enorme.bin ocupa 1000000001 bytes y la base de datos guarda como mucho 1000000000 bytes"},
        {"--db %1 store falta.txt --name A", 4, "falta.txt: No such file or directory (ENOENT)"},
        {"--db %1 store a.txt --name A --parent-type Cliente --parent %4", 2,
         "la clave del padre «%4» debe tener 32 caracteres, no 31"},
        {"--db %1 store a.txt --name A --parent {N}", 2,
         "el padre {N} aún no tiene vínculos de los que tomar su tipo: indique --parent-type TIPO"},
        {"--db %1 get {U} -o %7", 2,
         "la opción -o necesita el nombre de un archivo; sin ella, get escribe en la salida estándar"},
        {"--db %7 store a.txt --name A", 2, "la opción --db necesita una dirección (sqlite:RUTA o postgresql://...)"},
        {"--db sqlite::memory: init", 2,
         "sqlite::memory: es una base en memoria que se pierde al acabar la orden; nombre un archivo (sqlite:RUTA)"},
        {"--db postgresql://u@[::1/db list", 5, "Dirección de PostgreSQL no válida"},
        {"--db %1 list --parents-from vacio.txt", 1, "vacio.txt no tiene ninguna clave"},
        {"--db %1 search camion --limit 0", 2, "la opción --limit necesita un número mayor que cero, no «0»"},
        {"--db %1 find --parents %6", 2,
         "998 padres, no 999 (la consulta del componente los une en una sola "
         "expresión); list --parents-from no tiene ese límite"},
        {"--db %5 list", 5, "base de datos postgresql://nadie@127.0.0.1:1/base: "},
        {"--db %5?port=2&sslmode=disable&foo=1 list", 5, "no se admite el parámetro «foo»"},
        {"--db sqlite:%2 list", 5, "No existe el archivo de base de datos %2"},
        {"--db sqlite:%3 list", 1, "%3: no such table"},
        {"--db sqlite: init", 2, "la dirección sqlite: necesita la ruta del archivo (sqlite:RUTA)"},
        {"--bogus list", 2, "opción desconocida: --bogus"},
        {"--db", 2, "falta el valor de la opción --db"},
        {"--db sqlite:%2 list --bogus", 2, "list no tiene la opción --bogus"},
        {"--db sqlite:%2 list --json=sí", 2, "la opción --json no lleva valor"},
        {"--db sqlite:%2 import carpeta", 2, "import necesita la opción --parent"},
        {"--db sqlite:%2 link {P}", 2, "link: falta CLAVE"},
        {"--db sqlite:%2 bogus", 2, "orden desconocida: bogus"},
        {"--db sqlite:%2 get {A} {B}", 2, "get: sobra el argumento «{B}»"},
    };
    for (const auto& [line, status, text] : cases) {
        const Result refused = runner.run(commandLine(line, values));
        // A usage error is the whole message, followed by where to read about it.
        const QString said = filled(QString::fromUtf8(text), values) +
                             (status == 2 ? QStringLiteral("\nVea dorvanel --help") : QString());
        // A number only the component's developers could read is left out.
        EXPECT_TRUE(ended(refused, status, QStringLiteral("dorvanel: ")) && refused.err.contains(said) &&
                    refused.out.isEmpty() && !refused.err.contains(QStringLiteral("secreta")) &&
                    !refused.err.contains(QStringLiteral("[error -")))
            << line << ": " << refused;
    }
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(ended(runner.run(commandLine("--db sqlite:%1 init", {missing})), 0));
    EXPECT_TRUE(QFile::exists(missing));
}

// The demo on a real X server, an Xvfb of the test's own, through Qt's xcb platform.
class DemoUnderXvfbTest : public CliTest {
protected:
    // How long a step a user waits for may take before the test gives up on it.
    static constexpr int StepMilliseconds = 8000;

    // The program draws on the Xvfb, which picks a free display and writes its number to the
    // descriptor given.
    void drawOnXvfb() {
        xvfb.start(QStringLiteral("Xvfb"), commandLine("-displayfd 1 -screen 0 1280x1024x24 -nolisten tcp"));
        ASSERT_TRUE(xvfb.waitForStarted()) << "Xvfb is missing (Debian's xvfb package)";
        ASSERT_TRUE(xvfb.waitForReadyRead(10000)) << "Xvfb did not start";
        display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine()).trimmed();
        runner.platform = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                           {QStringLiteral("DISPLAY"), display}};
    }
    // A window manager on the Xvfb, as on a desktop: it frames, places and focuses the windows.
    // It is ready once it announces its desktops.
    void manageWindows() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("HOME"), dir.path());
        openbox.setProcessEnvironment(environment);
        openbox.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(openbox.waitForStarted()) << "openbox is missing (Debian's openbox package)";
        ASSERT_TRUE(within([&] { return xdotool("get_num_desktops").has_value(); }))
            << "openbox did not take over the display";
    }
    // The first line xdotool printed on the Xvfb; nothing when it failed or did not end in time.
    std::optional<QString> xdotool(const char* line, const QStringList& values = {}) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), commandLine(line, values));
        if (!process.waitForStarted()) {
            ADD_FAILURE() << "xdotool is missing (Debian's xdotool package)";
            return std::nullopt;
        }
        if (!process.waitForFinished(StepMilliseconds)) {
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
        return QString::fromLatin1(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    }
    // The visible window whose whole title is the one given, once it shows.
    std::optional<QString> windowTitled(const QString& title) const {
        std::optional<QString> window;
        within([&] { return (window = xdotool("search --onlyvisible --name %1", {u'^' + title + u'$'})).has_value(); });
        return window;
    }
    // Whether ready() held within a step's time, asked every 50 ms.
    static bool within(const std::function<bool()>& ready) {
        const QDeadlineTimer deadline(StepMilliseconds);
        while (!ready()) {
            if (deadline.hasExpired()) return false;
            QThread::msleep(50);
        }
        return true;
    }
    void TearDown() override {
        for (QProcess* process : {&program, &openbox, &xvfb}) {
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
            process->waitForFinished();
        }
        CliTest::TearDown();
    }

    QString display;
    // The program run without waiting for it, ended at the latest when the test is.
    QProcess program;
    QProcess openbox;
    QProcess xvfb;
};

// On a database without tables, the first run makes them and stores the samples; the next one
// finds them there and stores nothing.
TEST_F(DemoUnderXvfbTest, PhotographsTheBrowseDialogOverTheHostWindowAndStoresTheSamplesOnce) {
    ASSERT_NO_FATAL_FAILURE(drawOnXvfb());
    const QStringList values{dir.filePath(QStringLiteral("demo.sqlite")), dir.filePath(QStringLiteral("demo.png"))};
    for (int run = 0; run < 2; ++run) {
        QFile::remove(values[1]);
        ASSERT_TRUE(ended(runner.run(commandLine("--db sqlite:%1 demo --screenshot %2", values)), 0));
        const QImage photographed(values[1], "PNG");
        EXPECT_TRUE(photographed.width() >= 900 && photographed.height() >= 600) << "the host window, at the least";
        // The window alone has a few hundred colours; the dialog's miniature of the plan brings
        // many more.
        QSet<QRgb> colours;
        for (int y = 0; y < photographed.height(); ++y)
            for (int x = 0; x < photographed.width(); ++x) colours.insert(photographed.pixel(x, y));
        EXPECT_GT(colours.size(), 1000) << "blank, flat, or without the dialog";
    }
    EXPECT_EQ(jsonRows(runner.run(commandLine("--db sqlite:%1 list --json", values))).size(), 6);
}

// With no launcher on the path Qt finds no program to open a file with, as on a desktop that
// has none for pictures: open asks the user whether to save it from the download page instead;
// answered No, it says why, names the ways out and fails.
TEST_F(DemoUnderXvfbTest, OpenWithoutAProgramForThePictureAsksThenSaysWhyAndExitsOne) {
    ASSERT_NO_FATAL_FAILURE(drawOnXvfb());
    ASSERT_NO_FATAL_FAILURE(manageWindows());
    const QString picture = dir.filePath(QStringLiteral("plano.bmp"));
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(picture));
    const QString guid = runLine("store %1 --name Plano", {picture}).lastLine();
    runner.platform.append({QStringLiteral("PATH"), dir.filePath(QStringLiteral("sin-programas"))});
    runner.start(program, withDatabase(commandLine("open %1", {guid})));

    const std::optional<QString> question = windowTitled(QStringLiteral("Dorvanel"));
    ASSERT_TRUE(question) << "open asked nothing";
    ASSERT_TRUE(xdotool("windowactivate --sync %1", {*question})) << "the question did not take the focus";
    ASSERT_TRUE(xdotool("key Escape")) << "No to the question";
    ASSERT_TRUE(program.waitForFinished(StepMilliseconds)) << "open went on after the answer";
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("No hay ningún programa en este escritorio para abrir el archivo")) &&
                err.contains(QStringLiteral("dorvanel download ") + guid))
        << err.toStdString();
}

// What a user does on a desktop: shows a document's download page, clicks its link with the mouse,
// types where to save it in the save dialog, and closes the page. The copy is the document byte
// for byte, in a few pieces and a tail.
TEST_F(DemoUnderXvfbTest, DownloadPageSavesTheDocumentWhereTheUserTypedItWithTheMouseAndKeys) {
    ASSERT_NO_FATAL_FAILURE(drawOnXvfb());
    ASSERT_NO_FATAL_FAILURE(manageWindows());
    const QByteArray content = noise(3 * 1024 * 1024 + 1000);
    const QString guid = store("%1 --name Informe", {writeFile(QStringLiteral("informe.pdf"), content)});
    const QString target = dir.filePath(QStringLiteral("recibido.pdf"));
    runner.start(program, withDatabase(commandLine("download %1", {guid})));

    const std::optional<QString> page = windowTitled(QStringLiteral("Descargar archivo"));
    ASSERT_TRUE(page) << "the download page \"Descargar archivo\" did not show";
    // The page's browser box WB starts 1 pixel into the page (15 twips at 96 dpi); inside its
    // 1-pixel frame and the 4-pixel margin of its text, the link "Pulse aquí para descargar el
    // archivo." is its first line, from (6, 8) to (230, 18) on a screenshot of the page. The point
    // (20, 13) lies on its first word, away from every edge.
    ASSERT_TRUE(xdotool("mousemove --window %1 20 13 click 1", {*page})) << "the click on the link";
    const std::optional<QString> saveDialog = windowTitled(QStringLiteral("Guardar como"));
    ASSERT_TRUE(saveDialog) << "the click on the link showed no save dialog \"Guardar como\"";
    // The name box has the focus with the proposed name selected; what is typed replaces it.
    ASSERT_TRUE(xdotool("windowactivate --sync %1", {*saveDialog})) << "the save dialog did not take the focus";
    ASSERT_TRUE(xdotool("type --delay 5 %1", {target})) << "typing the target's path";
    ASSERT_TRUE(xdotool("key Return")) << "Enter in the save dialog";
    // The copy takes the target's name once it is whole.
    ASSERT_TRUE(within([&] { return QFileInfo::exists(target); })) << "nothing was saved at " << target.toStdString();
    EXPECT_TRUE(readFile(target) == content) << "the saved file differs from the document";

    ASSERT_TRUE(xdotool("windowactivate --sync %1", {*page})) << "the page did not take the focus back";
    ASSERT_TRUE(xdotool("key alt+c")) << "\"&Cerrar\" on the page";
    ASSERT_TRUE(program.waitForFinished(StepMilliseconds)) << "the program went on after the page was closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace
