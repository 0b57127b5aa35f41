// The dorvanel command run as a user runs it, on a SQLite file of its own.

#include "platform/ComponentFile.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dorvanel::test::CliRunner;
using dorvanel::test::words;
using Result = dorvanel::test::CliResult;

QString key(char filler) { return QString(32, QLatin1Char(filler)); }

const char RawContent[] = "first\0second\r\n\xff\x00\x01 end";
const QByteArray BinaryContent(RawContent, sizeof RawContent - 1);

// Every command, with the options its help must name.
const std::pair<QString, QString> EveryCommand[] = {
    {QStringLiteral("init"), {}},
    {QStringLiteral("store"),
     QStringLiteral("--name --description --keywords --type --url --parent --parent-type --dedup")},
    {QStringLiteral("link"), QStringLiteral("--parent-type --no-sys")},
    {QStringLiteral("unlink"), {}},
    {QStringLiteral("parents"), {}},
    {QStringLiteral("list"), QStringLiteral("--parents --parents-from --type --no-sys --all --json")},
    {QStringLiteral("search"), QStringLiteral("--parents --type --limit --json")},
    {QStringLiteral("verify"), QStringLiteral("--backfill")},
    {QStringLiteral("duplicates"), QStringLiteral("--json")},
    {QStringLiteral("get"), QStringLiteral("-o")},
    {QStringLiteral("open"), {}},
    {QStringLiteral("download"), {}},
    {QStringLiteral("add"), QStringLiteral("--parent-type --screenshot")},
    {QStringLiteral("edit"), QStringLiteral("--screenshot")},
    {QStringLiteral("find"), QStringLiteral("--parents --type --no-sys --miniatures --screenshot")},
    {QStringLiteral("browse"), QStringLiteral("--info --parent-type --screenshot")},
    {QStringLiteral("rm"), {}},
    {QStringLiteral("import"), QStringLiteral("--parent --parent-type --dedup")},
    {QStringLiteral("demo"), QStringLiteral("--screenshot")},
    {QStringLiteral("tour"), {}},
    {QStringLiteral("help"), {}},
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const Result init = run({QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init;
    }
    // Storing a picture leaves its miniature beside the library.
    void TearDown() override { QFile::remove(dorvanel::ComponentFile::tempFolder() + QStringLiteral("/Temp.bmp")); }

    QString database() const { return QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("cli.sqlite")); }

    // The program with the test's database and a home of its own, drawing on the fixture's
    // platform unless that is among the variables left out.
    Result run(const QStringList& arguments, const QStringList& unsetVariables = {}) const {
        return runRaw(QStringList{QStringLiteral("--db"), database()} + arguments, unsetVariables);
    }

    Result runRaw(const QStringList& arguments, const QStringList& unsetVariables = {}) const {
        return runner.run(arguments, unsetVariables);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QByteArray readFile(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // Stores a file and gives the key the command printed last.
    QString store(const QString& file, const QStringList& options) const {
        const Result stored = run(QStringList{QStringLiteral("store"), file} + options);
        EXPECT_EQ(stored.status, 0) << stored;
        return stored.lastLine();
    }

    QJsonArray listJson(const QStringList& options = {}) const {
        const Result listed = run(QStringList{QStringLiteral("list"), QStringLiteral("--json")} + options);
        EXPECT_EQ(listed.status, 0) << listed;
        return QJsonDocument::fromJson(listed.out).array();
    }

    QSet<QString> listedNames(const QStringList& options = {}) const {
        QSet<QString> names;
        for (const QJsonValue& row : listJson(options)) names << row[QStringLiteral("name")].toString();
        return names;
    }

    QTemporaryDir dir;
    CliRunner runner{dir.path()};
};

TEST_F(CliTest, StoredFileComesBackByteForByteToAFileStandardOutputAndADownloadPage) {
    const QString guid = store(
        writeFile(QStringLiteral("datos.bin"), BinaryContent),
        words(QStringLiteral("--name Datos --parent %1 --parent %2 --parent-type Cliente").arg(key('P'), key('Q'))));
    ASSERT_EQ(guid.size(), 32);

    const QString copy = dir.filePath(QStringLiteral("copia.bin"));
    EXPECT_EQ(run({QStringLiteral("get"), guid, QStringLiteral("-o"), copy}).status, 0);
    EXPECT_EQ(readFile(copy), BinaryContent);

    const Result toStdout = run({QStringLiteral("get"), guid});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, BinaryContent);

    // Every write to the device fails as on a full disk. Only the device: a file put in its place
    // would be written and then replace it.
    struct stat full {};
    if (::stat("/dev/full", &full) == 0 && S_ISCHR(full.st_mode)) {
        const Result refused = run({QStringLiteral("get"), guid, QStringLiteral("-o"), QStringLiteral("/dev/full")});
        EXPECT_EQ(refused.status, 6) << refused;
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("dorvanel: disco lleno (ENOSPC): "))) << refused;
    }

    EXPECT_EQ(run({QStringLiteral("parents"), guid}).out, (key('P') + '\n' + key('Q') + '\n').toUtf8())
        << "one key per line, and nothing for the list's closing empty entry";

    const Result shown = run({QStringLiteral("download"), guid});
    const QString prefix = QStringLiteral("Página de descarga: ");
    ASSERT_TRUE(shown.status == 0 && shown.lastLine().startsWith(prefix)) << shown;
    const QString page = shown.lastLine().mid(prefix.size());
    EXPECT_TRUE(page.startsWith(dir.path())) << "the page goes to the user's cache folder";
    const auto link = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(QString::fromUtf8(readFile(page)));
    ASSERT_TRUE(link.hasMatch());
    EXPECT_EQ(readFile(link.captured(1)), BinaryContent) << "the page links to the content";

    const QString url = QStringLiteral("https://example.org/catalogo.pdf");
    const Result fetched = run({QStringLiteral("get"), store(url, {QStringLiteral("--url"), QStringLiteral("--name"),
                                                                   QStringLiteral("Catálogo")})});
    EXPECT_EQ(fetched.status, 0);
    EXPECT_EQ(fetched.lastLine(), url) << "an outside reference gives its location";
    EXPECT_EQ(listedNames(), (QSet<QString>{QStringLiteral("Datos"), QStringLiteral("Catálogo")}));
}

TEST_F(CliTest, ListShowsTheChosenDocumentsWithTheirFields) {
    const QString linked = store(writeFile(QStringLiteral("nota.txt"), "nota"),
                                 QStringList{QStringLiteral("--name"), QStringLiteral("Vinculado"),
                                             QStringLiteral("--description"), QStringLiteral("Una nota"),
                                             QStringLiteral("--keywords"), QStringLiteral("a b")} +
                                     words(QStringLiteral("--parent %1 --parent-type Cliente").arg(key('P'))));
    store(writeFile(QStringLiteral("tabla.csv"), "a;b"), words(QStringLiteral("--name Suelto")));

    const QJsonArray rows = listJson(words(QStringLiteral("--parents ") + key('P')));
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows[0].toObject();
    for (const auto& [field, value] :
         std::initializer_list<std::pair<QString, QString>>{{QStringLiteral("guid"), linked},
                                                            {QStringLiteral("description"), QStringLiteral("Una nota")},
                                                            {QStringLiteral("keywords"), QStringLiteral("a b")},
                                                            {QStringLiteral("type"), QStringLiteral("txt")}})
        EXPECT_EQ(row[field].toString(), value) << field.toStdString();
    EXPECT_TRUE(row[QStringLiteral("pk")].isDouble());
    EXPECT_FALSE(row[QStringLiteral("created")].toString().isEmpty());
    EXPECT_TRUE(row[QStringLiteral("sis")].toBool());

    const std::pair<QString, QSet<QString>> cases[] = {
        {{}, {QStringLiteral("Vinculado"), QStringLiteral("Suelto")}},
        {QStringLiteral("--all"), {QStringLiteral("Vinculado")}},
        {QStringLiteral("--type csv"), {QStringLiteral("Suelto")}},
        {QStringLiteral("--parents %1 --no-sys").arg(key('P')), {}},
    };
    for (const auto& [options, names] : cases) EXPECT_EQ(listedNames(words(options)), names) << options.toStdString();
}

// Every parent's documents are filtered alike, however many parents are named; one parent is
// still listed through the component's own statement.
TEST_F(CliTest, ListFiltersEveryParentAlike) {
    const QString file = writeFile(QStringLiteral("a.txt"), "a");
    for (const QChar parent : {u'A', u'B'}) {
        for (const QString& type : {QStringLiteral("pdf"), QStringLiteral("txt")})
            store(file, words(QStringLiteral("--name %1%2 --type %2 --parent-type Cliente --parent %3")
                                  .arg(parent, type, key(char(parent.unicode())))));
        const QString byHand = store(file, words(QStringLiteral("--name %1mano --type pdf").arg(parent)));
        run(words(
            QStringLiteral("link %1 %2 --parent-type Cliente --no-sys").arg(key(char(parent.unicode())), byHand)));
    }
    const QString both = QStringLiteral("--parents %1,%2 ").arg(key('A'), key('B'));
    const std::pair<QString, QSet<QString>> cases[] = {
        {{}, {QStringLiteral("Apdf"), QStringLiteral("Atxt"), QStringLiteral("Bpdf"), QStringLiteral("Btxt")}},
        {QStringLiteral("--type pdf"), {QStringLiteral("Apdf"), QStringLiteral("Bpdf")}},
        {QStringLiteral("--no-sys"), {QStringLiteral("Amano"), QStringLiteral("Bmano")}},
        {QStringLiteral("--no-sys --type txt"), {}},
    };
    for (const auto& [options, names] : cases)
        EXPECT_EQ(listedNames(words(both + options)), names) << options.toStdString();

    runner.platform << std::pair{QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("dorvanel.sql.debug=true")};
    const Result logged = run(words(QStringLiteral("list --type pdf --parents ") + key('A')));
    EXPECT_TRUE(logged.err.contains(
        QStringLiteral("SELECT * From qryJoin Where FK_Parent ='%1' and TypeData='pdf' and sis <>0").arg(key('A'))))
        << logged;
}

// Long parent lists: a thousand on the command line (more than SQLite's expression depth allows
// in one statement) and more than a command line holds in a file; each document once, however
// many of its parents are named.
TEST_F(CliTest, ListTakesLongParentLists) {
    const QString file = writeFile(QStringLiteral("a.txt"), "a");
    store(file, words(QStringLiteral("--name Compartido --parent-type Cliente --parent %1 --parent %2")
                          .arg(key('A'), key('B'))));
    store(file, words(QStringLiteral("--name SoloB --parent-type Cliente --parent ") + key('B')));
    QStringList keys;
    for (int n = 0; n < 10000; ++n) keys << QStringLiteral("K%1").arg(n, 31, 10, QLatin1Char('0'));
    keys.insert(500, key('B'));
    keys.insert(700, key('A'));
    keys << key('A');
    const QStringList options[] = {
        {QStringLiteral("--parents"), keys.mid(0, 1000).join(QLatin1Char(','))},
        {QStringLiteral("--parents-from"),
         writeFile(QStringLiteral("claves.txt"), keys.join(QLatin1Char('\n')).toUtf8())},
    };
    for (const QStringList& parents : options) {
        QStringList names;
        for (const QJsonValue& row : listJson(parents)) names << row[QStringLiteral("name")].toString();
        EXPECT_EQ(names, (QStringList{QStringLiteral("Compartido"), QStringLiteral("SoloB")}))
            << parents[0].toStdString();
    }

    const Result empty =
        run({QStringLiteral("list"), QStringLiteral("--parents-from"), writeFile(QStringLiteral("vacio.txt"), "\n\n")});
    EXPECT_EQ(empty.status, 1) << "no key would list every document";
}

// Times carry their offset on either engine (in a zone half an hour off the hour here), and each
// document tells its content's size and whether it is an outside reference.
TEST_F(CliTest, ListGivesTimesWithTheirOffsetAndSizesOnEitherEngine) {
    runner.platform << std::pair{QStringLiteral("TZ"), QStringLiteral("Asia/Kolkata")};
    QStringList databases{database()};
    if (const QString server = qEnvironmentVariable("DORVANEL_TEST_PG_URL"); !server.isEmpty()) {
        const auto connection = dorvanel::Connection::Open(server);
        for (const char* statement :
             {"SET client_min_messages = warning", "DROP SCHEMA IF EXISTS public CASCADE", "CREATE SCHEMA public"})
            connection->Execute(QLatin1String(statement));
        databases << server;
    }
    const QString file = writeFile(QStringLiteral("datos.bin"), BinaryContent);
    const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"));
    for (const QString& url : databases) {
        const QStringList db{QStringLiteral("--db"), url};
        ASSERT_EQ(runRaw(db + QStringList{QStringLiteral("init")}).status, 0);
        for (const QStringList& stored : {QStringList{file, QStringLiteral("--name"), QStringLiteral("Datos")},
                                          words(QStringLiteral("https://example.org/c.pdf --url --name Enlace"))})
            ASSERT_EQ(runRaw(db + QStringList{QStringLiteral("store")} + stored).status, 0);

        const Result listed = runRaw(db + words(QStringLiteral("list --json")));
        const QJsonArray rows = QJsonDocument::fromJson(listed.out).array();
        ASSERT_EQ(rows.size(), 2) << listed;
        for (const QJsonValue& row : rows) {
            for (const char* field : {"created", "timestamp"}) {
                const QString time = row[QLatin1String(field)].toString();
                EXPECT_TRUE(iso.match(time).hasMatch()) << time.toStdString();
                const qint64 age = QDateTime::fromString(time, Qt::ISODateWithMs).secsTo(QDateTime::currentDateTime());
                EXPECT_TRUE(age >= 0 && age < 600) << time.toStdString() << " is not now";
                if (url == database()) {
                    EXPECT_TRUE(time.endsWith(QStringLiteral("+05:30"))) << time.toStdString();
                }
            }
        }
        EXPECT_EQ(rows[0][QStringLiteral("size")].toInteger(), BinaryContent.size());
        EXPECT_FALSE(rows[0][QStringLiteral("outside")].toBool());
        EXPECT_TRUE(rows[1][QStringLiteral("size")].isNull());
        EXPECT_TRUE(rows[1][QStringLiteral("outside")].toBool());

        const QStringList table = QString::fromUtf8(runRaw(db + QStringList{QStringLiteral("list")}).out).split(u'\n');
        EXPECT_TRUE(table[0].contains(QStringLiteral("Creado")) && table[0].contains(QStringLiteral("Tamaño")) &&
                    table[0].contains(QStringLiteral("Externo")))
            << table[0].toStdString();
        EXPECT_TRUE(table[1].contains(QRegularExpression(QStringLiteral(" %1 +no ").arg(BinaryContent.size()))))
            << table[1].toStdString();
        EXPECT_TRUE(table[2].contains(QRegularExpression(QStringLiteral("\\d  +sí  ")))) << table[2].toStdString();
    }
}

// Whatever a text holds, JSON gives it back as it is (bytes that are not UTF-8, which another
// host may leave, replaced) and the table keeps one aligned line per document.
TEST_F(CliTest, ListOutputStaysWellFormedWhateverTheTextsHold) {
    const QString odd = QStringLiteral("Ñandú \"dicho\" \\ barra\ttab\nlínea \x01");
    const QString file = writeFile(QStringLiteral("a.txt"), "a");
    const QString oddGuid = store(file, {QStringLiteral("--name"), odd});
    const QString plainGuid = store(file, words(QStringLiteral("--name Normal")));
    dorvanel::Connection::Open(database())
        ->Execute(QStringLiteral("UPDATE Docs SET Description = CAST(? AS TEXT) WHERE Sys_GUID = ?"),
                  {QByteArray("ca\xff\xfe"), plainGuid});

    const QJsonArray rows = listJson();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][QStringLiteral("name")].toString(), odd);
    EXPECT_EQ(rows[1][QStringLiteral("description")].toString(), QStringLiteral("ca\uFFFD\uFFFD"));

    const QStringList table = run({QStringLiteral("list")}).outLines();
    ASSERT_EQ(table.size(), 3);
    const qsizetype guidColumn = table[0].indexOf(QStringLiteral("Sys_GUID"));
    EXPECT_EQ(table[1].indexOf(oddGuid), guidColumn) << table[1].toStdString();
    EXPECT_EQ(table[2].indexOf(plainGuid), guidColumn) << table[2].toStdString();
}

TEST_F(CliTest, LinksAreAddedAndRemovedAndRmTakesThemAll) {
    const QString guid = store(writeFile(QStringLiteral("a.txt"), "a"), words(QStringLiteral("--name A")));
    EXPECT_EQ(run(words(QStringLiteral("link %1 %2 --parent-type Cliente").arg(key('P'), guid))).status, 0);
    EXPECT_EQ(run(words(QStringLiteral("link %1 %2 --parent-type Cliente --no-sys").arg(key('Q'), guid))).status, 0);
    EXPECT_EQ(listedNames(words(QStringLiteral("--parents %1 --no-sys").arg(key('Q')))),
              QSet<QString>{QStringLiteral("A")});

    EXPECT_EQ(run({QStringLiteral("unlink"), key('P'), guid}).status, 0);
    EXPECT_EQ(run({QStringLiteral("parents"), guid}).outLines(), QStringList{key('Q')});
    const Result again = run({QStringLiteral("unlink"), key('P'), guid});
    EXPECT_EQ(again.status, 4) << "not found";
    EXPECT_TRUE(again.err.startsWith(QStringLiteral("dorvanel: El documento"))) << again;

    EXPECT_EQ(run({QStringLiteral("rm"), guid}).status, 0);
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_TRUE(listedNames({QStringLiteral("--all")}).isEmpty()) << "its links went with it";
    EXPECT_EQ(run({QStringLiteral("rm"), guid}).status, 4);
}

// Every file not stored is named with its reason, and a file that could not be stored makes the
// run exit 1; the next run stores only what is not there yet. A name need not be UTF-8.
TEST_F(CliTest, ImportStoresEachFileOnceAndSaysWhatItLeftOut) {
    const QString folder = dir.filePath(QStringLiteral("entrada"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    for (const QString& name :
         {QStringLiteral("c.csv"), QStringLiteral("a.txt"), QStringLiteral(".oculto"), QStringLiteral("sub/d.txt")})
        writeFile(QStringLiteral("entrada/") + name, name.toUtf8());
    const QByteArray latin1Name = QFile::encodeName(folder) + "/caf\xe9.txt";
    const int made = ::open(latin1Name.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_TRUE(made >= 0 && ::write(made, "cafe", 4) == 4 && ::close(made) == 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/tubo")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/falta.txt"), folder + QStringLiteral("/roto.txt")));
    // Named from the working folder, where a name has to be made absolute from its bytes.
    const QStringList import = words(QStringLiteral("import entrada --parent-type Cliente --parent ") + key('P'));
    // The names the run printed after the keys, in order.
    const auto printed = [](const Result& result) {
        QStringList names;
        for (const QString& line : result.outLines()) names << line.mid(34);
        return names.join(u' ').toStdString();
    };

    const Result first = run(import);
    EXPECT_EQ(first.status, 1) << first;
    EXPECT_EQ(printed(first), "a.txt c.csv caf\\xe9.txt") << first;
    for (const char* reported :
         {"omitido: .oculto: oculto; se guarda con --hidden", "omitido: sub/: carpeta; se entra con --recursive",
          "omitido: tubo: no es un archivo regular", "no guardado: roto.txt: No se puede abrir", "(ENOENT)"})
        EXPECT_TRUE(first.err.contains(QString::fromUtf8(reported))) << reported << '\n' << first;

    writeFile(QStringLiteral("entrada/falta.txt"), "ya está");
    const Result second = run(import + words(QStringLiteral("--recursive --hidden")));
    EXPECT_EQ(second.status, 0) << second;
    EXPECT_EQ(printed(second), ".oculto falta.txt roto.txt sub/d.txt") << second;
    EXPECT_TRUE(second.err.contains(QStringLiteral("omitido: a.txt: ya importado"))) << second;

    const Result again = run(import + QStringList{QStringLiteral("--again")});
    EXPECT_EQ(printed(again), printed(first) + " falta.txt roto.txt") << again;
    EXPECT_EQ(listJson({QStringLiteral("--parents"), key('P')}).size(), 12);
    EXPECT_TRUE(listedNames().contains(QStringLiteral("caf\\xe9")));
}

TEST_F(CliTest, SearchFindsDocumentsByTheStartOfTheirWords) {
    const QString contract = store(writeFile(QStringLiteral("contrato.txt"), "contrato"),
                                   {QStringLiteral("--name"), QStringLiteral("Contrato de obra"),
                                    QStringLiteral("--description"), QStringLiteral("Camión grúa"),
                                    QStringLiteral("--parent"), key('P'), QStringLiteral("--parent-type"),
                                    QStringLiteral("Cliente")});
    store(writeFile(QStringLiteral("nota.csv"), "nota"), words(QStringLiteral("--name Camiones --type csv")));
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("search camion contr --json"), 1},
        {QStringLiteral("search CAMI --json"), 2},
        {QStringLiteral("search cami --json --limit 1"), 1},
        {QStringLiteral("search cami --json --type csv"), 1},
        {QStringLiteral("search cami --json --parents ") + key('P'), 1},
        {QStringLiteral("search grua --json --parents ") + key('Q'), 0},
    };
    for (const auto& [line, count] : cases) {
        const Result found = run(words(line));
        EXPECT_EQ(found.status, 0) << found;
        EXPECT_EQ(QJsonDocument::fromJson(found.out).array().size(), count) << line.toStdString();
    }
    const QJsonObject best =
        QJsonDocument::fromJson(run(words(QStringLiteral("search contrato --json"))).out)[0].toObject();
    EXPECT_EQ(best[QStringLiteral("guid")].toString(), contract);
    EXPECT_GT(best[QStringLiteral("rank")].toDouble(), 0);
    EXPECT_EQ(run(words(QStringLiteral("search camion --limit 0"))).status, 2);
    EXPECT_EQ(run(words(QStringLiteral("search"))).status, 2);
}

// One flipped byte of a stored content, written with plain SQL, is reported for that document
// alone; a row without a digest waits for --backfill.
TEST_F(CliTest, VerifyReportsExactlyTheDocumentWhoseContentChanged) {
    const QString first = store(writeFile(QStringLiteral("uno.bin"), BinaryContent),
                                words(QStringLiteral("--name Uno")));
    const QString second = store(writeFile(QStringLiteral("dos.bin"), QByteArray(3 << 20, 'x')),
                                 words(QStringLiteral("--name Dos")));
    EXPECT_EQ(run({QStringLiteral("verify")}).status, 0);

    const auto plainSql = dorvanel::Connection::Open(database());
    QByteArray damaged = plainSql->Execute(QStringLiteral("SELECT Data FROM Docs WHERE Sys_GUID = ?"), {second})
                             ->Fields(0)
                             .toByteArray();
    damaged[2 << 20] = 'y';
    plainSql->Execute(QStringLiteral("UPDATE Docs SET Data = ? WHERE Sys_GUID = ?"), {damaged, second});
    plainSql->Execute(QStringLiteral("INSERT INTO Docs (Sys_GUID, Name, Data) VALUES (?, 'Plano', ?)"),
                      {key('Z'), BinaryContent});

    const Result verified = run({QStringLiteral("verify")});
    EXPECT_EQ(verified.status, 1) << verified;
    ASSERT_EQ(verified.outLines().size(), 1) << verified;
    EXPECT_TRUE(verified.outLines()[0].startsWith(second + QStringLiteral("  "))) << verified;
    EXPECT_TRUE(verified.err.contains(QStringLiteral("Sin resumen guardado: 1"))) << verified;
    EXPECT_EQ(run({QStringLiteral("verify"), first}).status, 0);

    EXPECT_EQ(run(words(QStringLiteral("verify --backfill"))).lastLine(), QStringLiteral("Resúmenes calculados: 1"));
    const Result backfilled = run({QStringLiteral("verify"), first, key('Z')});
    EXPECT_EQ(backfilled.status, 0) << backfilled;
    EXPECT_TRUE(backfilled.err.contains(QStringLiteral("verificados: 2"))) << backfilled;
}

TEST_F(CliTest, DedupLinksTheDocumentThatHoldsTheSameContent) {
    const QString file = writeFile(QStringLiteral("acta.txt"), "acta");
    const QString original = store(file, words(QStringLiteral("--name Acta")));
    const Result again = run(QStringList{QStringLiteral("store"), file} + words(QStringLiteral("--name Copia")));
    EXPECT_EQ(again.status, 0) << again;
    EXPECT_NE(again.lastLine(), original);
    EXPECT_TRUE(again.err.contains(original)) << "it says which document held the content already";

    const Result linked = run(QStringList{QStringLiteral("store"), file} +
                              words(QStringLiteral("--name Otra --dedup --parent-type Cliente --parent ") + key('P')));
    EXPECT_EQ(linked.status, 0) << linked;
    EXPECT_EQ(linked.lastLine(), original);
    EXPECT_TRUE(linked.err.contains(original)) << linked;
    EXPECT_EQ(run({QStringLiteral("parents"), original}).outLines(), QStringList{key('P')});
    EXPECT_EQ(listedNames(), (QSet<QString>{QStringLiteral("Acta"), QStringLiteral("Copia")}));

    const QJsonArray groups = QJsonDocument::fromJson(run(words(QStringLiteral("duplicates --json"))).out).array();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0][QStringLiteral("guids")].toArray().size(), 2);
    EXPECT_EQ(groups[0][QStringLiteral("spareBytes")].toInt(), 4);
}

TEST_F(CliTest, StoredPictureGetsTheMiniatureTheAddDialogMakes) {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString photo = dir.filePath(QStringLiteral("Casa.JPG"));
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    for (const auto& [file, miniatureWidth] :
         std::initializer_list<std::pair<QString, int>>{{photo, 120},
                                                        {writeFile(QStringLiteral("nota.txt"), "nota"), 0}}) {
        const QString guid = store(file, words(QStringLiteral("--name Miniatura")));
        const auto rows = dorvanel::Connection::Open(database())
                              ->Execute(QStringLiteral("SELECT MiniData FROM Docs WHERE Sys_GUID = ?"), {guid});
        ASSERT_TRUE(rows && !rows->Eof());
        const QByteArray miniature = rows->Fields(QStringLiteral("MiniData")).toByteArray();
        EXPECT_EQ(QImage::fromData(miniature, "BMP").width(), miniatureWidth) << file.toStdString();
    }
}

// Each dialog's client area, as its twips size at 15 twips a pixel; closed as Cancelar closes it,
// and no dialog shown when it cannot be or has no document.
TEST_F(CliTest, ScreenshotsAreTheDialogsClientAreaAndSaveNothing) {
    const QString guid = store(writeFile(QStringLiteral("informe.txt"), "informe"),
                               {QStringLiteral("--name"), QStringLiteral("Informe"), QStringLiteral("--description"),
                                QStringLiteral("Ventas del trimestre"), QStringLiteral("--keywords"),
                                QStringLiteral("ventas")});
    const QString picture = dir.filePath(QStringLiteral("dialogo.png"));
    const QStringList screenshot{QStringLiteral("--screenshot"), picture};
    const QString noScreen = QStringLiteral("necesita una pantalla");
    const QStringList noDisplay = words(QStringLiteral("QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY"));
    const QStringList add{QStringLiteral("add"), key('A'), writeFile(QStringLiteral("acta.txt"), "acta"),
                          QStringLiteral("--parent-type"), QStringLiteral("Cliente")};
    const std::tuple<QStringList, QSize, int, QString, QStringList> cases[] = {
        {QStringList{QStringLiteral("edit"), guid} + screenshot, {552, 212}, 1, {}, {}},
        {add + screenshot, {590, 357}, 1, {}, {}},
        {QStringList{QStringLiteral("edit"), QString(31, QLatin1Char('A'))} + screenshot,
         {0, 0},
         2,
         QStringLiteral("debe tener 32 caracteres"),
         {}},
        {QStringList{QStringLiteral("edit"), key('A')} + screenshot, {0, 0}, 4, QStringLiteral("No existe"), {}},
        {QStringList{QStringLiteral("edit"), guid} + screenshot, {0, 0}, 1, noScreen, noDisplay},
        {{QStringLiteral("edit"), guid}, {0, 0}, 1, noScreen, {}},
    };
    for (const auto& [arguments, size, status, error, unsetVariables] : cases) {
        QFile::remove(picture);
        const Result shown = run(arguments, unsetVariables);
        EXPECT_EQ(shown.status, status) << shown;
        EXPECT_TRUE(error.isEmpty() ? shown.err.isEmpty()
                                    : shown.err.startsWith(QStringLiteral("dorvanel: ")) && shown.err.contains(error))
            << shown;
        EXPECT_EQ(QImage(picture, "PNG").size(), size) << shown;
    }
    const QJsonArray rows = listJson();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][QStringLiteral("description")].toString(), QStringLiteral("Ventas del trimestre"));
    EXPECT_EQ(rows[0][QStringLiteral("keywords")].toString(), QStringLiteral("ventas"));
}

// Photographed, find closes as Cancelar (exit 1, no key printed) and browse as Cerrar (exit 0);
// neither changes a document, not even on a database without tables. The demo adds no samples
// to a database that has documents.
TEST_F(CliTest, FindBrowseAndDemoLeaveTheDocumentsAsTheyWere) {
    const QString guid = store(writeFile(QStringLiteral("informe.txt"), "informe"),
                               words(QStringLiteral("--name Informe --parent-type Cliente --parent ") + key('P')));
    const QString picture = dir.filePath(QStringLiteral("dialogo.png"));
    const QStringList screenshot{QStringLiteral("--screenshot"), picture};
    const QStringList db{QStringLiteral("--db"), database()};
    const QStringList emptyDb{QStringLiteral("--db"),
                              QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("vacia.sqlite"))};
    dorvanel::Connection::Open(emptyDb[1]);  // the file, without tables
    const QSize findSize(590, 393);
    const QSize browseSize(766, 467);
    const QString noScreen = QStringLiteral("necesita una pantalla");
    const std::tuple<QStringList, int, QSize, QString> cases[] = {
        {emptyDb + words(QStringLiteral("find --no-sys --parents ") + key('P')) + screenshot, 1, findSize, {}},
        {db + words(QStringLiteral("find --type txt --miniatures --parents ") + key('P')) + screenshot,
         1,
         findSize,
         {}},
        {db + words(QStringLiteral("browse %1 --info Informes --parent-type Cliente").arg(key('P'))) + screenshot,
         0,
         browseSize,
         {}},
        {emptyDb + QStringList{QStringLiteral("browse"), key('P')} + screenshot, 0, browseSize, {}},
        {db + QStringList{QStringLiteral("browse"), key('P') + ',' + QString(31, QLatin1Char('Q'))} + screenshot,
         2,
         {0, 0},
         QStringLiteral("debe tener 32 caracteres")},
        {db + QStringList{QStringLiteral("find")}, 1, {0, 0}, noScreen},
        {db + QStringList{QStringLiteral("browse"), key('P')}, 1, {0, 0}, noScreen},
        {db + QStringList{QStringLiteral("demo")}, 1, {0, 0}, noScreen},
    };
    for (const auto& [arguments, status, size, error] : cases) {
        QFile::remove(picture);
        const Result shown = runRaw(arguments);
        EXPECT_EQ(shown.status, status) << shown;
        EXPECT_TRUE(shown.out.isEmpty()) << shown;
        EXPECT_TRUE(error.isEmpty() ? shown.err.isEmpty() : shown.err.contains(error)) << shown;
        EXPECT_EQ(QImage(picture, "PNG").size(), size) << shown;
    }
    EXPECT_EQ(run({QStringLiteral("parents"), guid}).outLines(), QStringList{key('P')});
    EXPECT_EQ(listedNames(), QSet<QString>{QStringLiteral("Informe")});
}

// Without a database named, the tour leaves the default one as it found it.
TEST_F(CliTest, TourRunsAgainOnTheSameDatabaseAndOnAThrowawayOneWithoutIt) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result tour = run({QStringLiteral("tour")});
        EXPECT_EQ(tour.status, 0) << tour;
    }
    EXPECT_EQ(
        listJson({QStringLiteral("--parents"), QStringLiteral("DEMO").leftJustified(32, QLatin1Char('0'))}).size(), 8)
        << "each run adds four documents of its own";
    const Result throwaway = runRaw({QStringLiteral("tour")});
    EXPECT_EQ(throwaway.status, 0) << throwaway;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Dorvanel/dorvanel.sqlite"))));
}

// Commands that show nothing never load Qt's platform, so that a display out of reach stops
// none of them, and nothing but their own words reaches standard error.
TEST_F(CliTest, ConsoleCommandsNeedNoDisplayAndPrintOnlyTheirOwnOutput) {
    const QString guid = store(writeFile(QStringLiteral("a.txt"), "a"), words(QStringLiteral("--name A")));
    runner.platform = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                       {QStringLiteral("DISPLAY"), QStringLiteral(":97")}};
    for (const QString& command : {QStringLiteral("list"), QStringLiteral("get ") + guid,
                                   QStringLiteral("parents ") + guid, QStringLiteral("help")}) {
        const Result result = run(words(command), {QStringLiteral("XDG_RUNTIME_DIR")});
        EXPECT_EQ(result.status, 0) << command.toStdString() << '\n' << result;
        EXPECT_TRUE(result.err.isEmpty()) << command.toStdString() << '\n' << result;
    }
}

// The query parameters of a libpq URL win over the URL's other parts; the server's notices (a
// second init finds every table there) stay out of the output.
TEST_F(CliTest, PostgreSqlUrlParametersAreHonouredAndTheServersNoticesStayQuiet) {
    const QString server = qEnvironmentVariable("DORVANEL_TEST_PG_URL");
    if (server.isEmpty()) GTEST_SKIP() << "DORVANEL_TEST_PG_URL names no PostgreSQL server";
    QUrl url(server);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("port"), QString::number(url.port()));
    query.addQueryItem(QStringLiteral("user"), url.userName());
    query.addQueryItem(QStringLiteral("application_name"), QStringLiteral("dorvanel prueba"));
    url.setPort(1);
    url.setUserName(QStringLiteral("nadie"));
    url.setQuery(query);
    for (const QString& command : {QStringLiteral("init"), QStringLiteral("init"), QStringLiteral("list")}) {
        const Result result = runRaw({QStringLiteral("--db"), url.toString(), command});
        EXPECT_EQ(result.status, 0) << command.toStdString() << '\n' << result;
        EXPECT_TRUE(result.err.isEmpty()) << command.toStdString() << '\n' << result;
    }
}

// Help and usage errors come before any database opens, so these runs name one that cannot.
const QStringList UnopenableDatabase{QStringLiteral("--db"), QStringLiteral("sqlite:/nonexistent/cli.sqlite")};

TEST_F(CliTest, HelpNamesEveryCommandAndEachCommandsOptions) {
    for (const auto& [asked, status] : std::initializer_list<std::pair<QString, int>>{
             {QStringLiteral("help"), 0}, {QStringLiteral("--help"), 0}, {QStringLiteral("-h"), 0}, {QString(), 2}}) {
        const Result help = runRaw(UnopenableDatabase + words(asked));
        EXPECT_EQ(help.status, status) << help;
        const QString text = status == 0 ? QString::fromUtf8(help.out) : help.err;
        for (const auto& [command, options] : EveryCommand)
            EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + command + ' ')) << command.toStdString();
        for (const char* hint : {"DORVANEL_DB", "postgresql://", "QT_LOGGING_RULES", "Estado de salida"})
            EXPECT_TRUE(text.contains(QLatin1String(hint))) << hint << '\n' << help;
    }
    for (const auto& [command, options] : EveryCommand) {
        for (const QString& asked : {QStringLiteral("help %1"), QStringLiteral("%1 --help"), QStringLiteral("%1 -h")}) {
            const Result help = runRaw(UnopenableDatabase + words(asked.arg(command)));
            EXPECT_EQ(help.status, 0) << help;
            const QString text = QString::fromUtf8(help.out);
            EXPECT_TRUE(text.contains(QStringLiteral("Uso: dorvanel ") + command)) << help;
            for (const QString& option : words(options + QStringLiteral(" --help")))
                EXPECT_TRUE(text.contains(option + ' ')) << option.toStdString() << '\n' << help;
        }
    }
    for (const QString& flag : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const Result version = runRaw({flag});
        EXPECT_EQ(version.status, 0) << version;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^dorvanel \\d+\\.\\d+\\.\\d+\\n$"))
                        .match(QString::fromUtf8(version.out))
                        .hasMatch())
            << version;
    }
}

// Failures say what happened and exit with the status of their kind, leaving nothing behind (not
// even a document that could not be linked); usage errors, a malformed key among them, are
// explained in Spanish and exit with 2.
TEST_F(CliTest, RefusalsExplainThemselvesAndExitWithTheirStatus) {
    const QStringList db{QStringLiteral("--db"), database()};
    const QStringList storeA = db + QStringList{QStringLiteral("store"), writeFile(QStringLiteral("a.txt"), "a"),
                                                QStringLiteral("--name"), QStringLiteral("A")};
    const QString usage = QStringLiteral("dorvanel: %1\nVea dorvanel --help");
    // One byte more than SQLite holds by default, in a sparse file that takes no room.
    QFile huge(writeFile(QStringLiteral("enorme.bin"), {}));
    ASSERT_TRUE(huge.resize(1000000001));
    const QString unreachable = QStringLiteral("postgresql://nadie:secreta@127.0.0.1:1/base");
    const std::tuple<QStringList, int, QString> cases[] = {
        {db + words(QStringLiteral("get ") + key('U')), 4, QStringLiteral("No existe el documento ") + key('U')},
        {db + words(QStringLiteral("open ") + key('U')), 1,
         QStringLiteral(": no se abrió nada. En su lugar: dorvanel get %1 -o ARCHIVO").arg(key('U'))},
        {db + words(QStringLiteral("store %1 --name Enorme").arg(huge.fileName())), 6,
         QStringLiteral("enorme.bin ocupa 1000000001 bytes y la base de datos guarda como mucho 1000000000 bytes")},
        {QStringList{QStringLiteral("--db"), unreachable, QStringLiteral("list")}, 5,
         QStringLiteral("base de datos postgresql://nadie@127.0.0.1:1/base: ")},
        {QStringList{QStringLiteral("--db"), unreachable + QStringLiteral("?port=2&sslmode=disable&foo=1"),
                     QStringLiteral("list")},
         5, QStringLiteral("no se admite el parámetro «foo»")},
        {storeA + words(QStringLiteral("--parent-type Cliente --parent ") + QString(31, QLatin1Char('P'))), 2,
         usage.arg(QStringLiteral("la clave del padre «%1» debe tener 32 caracteres, no 31")
                       .arg(QString(31, QLatin1Char('P'))))},
        {db + QStringList{QStringLiteral("store"), dir.filePath(QStringLiteral("falta.txt")), QStringLiteral("--name"),
                          QStringLiteral("A")},
         4, QStringLiteral("falta.txt: No such file or directory (ENOENT)")},
        {storeA + words(QStringLiteral("--parent ") + key('N')), 1, QStringLiteral("No existe ParentType [error -99]")},
        {words(QStringLiteral("--bogus list")), 2, usage.arg(QStringLiteral("opción desconocida: --bogus"))},
        {{QStringLiteral("--db")}, 2, usage.arg(QStringLiteral("falta el valor de la opción --db"))},
        {UnopenableDatabase + words(QStringLiteral("list --bogus")), 2,
         usage.arg(QStringLiteral("list no tiene la opción --bogus"))},
        {UnopenableDatabase + words(QStringLiteral("get %1 -o").arg(key('A'))), 2,
         usage.arg(QStringLiteral("falta el valor de la opción -o"))},
        {UnopenableDatabase + words(QStringLiteral("list --json=sí")), 2,
         usage.arg(QStringLiteral("la opción --json no lleva valor"))},
        {UnopenableDatabase + words(QStringLiteral("import carpeta")), 2,
         usage.arg(QStringLiteral("import necesita la opción --parent"))},
        {UnopenableDatabase + words(QStringLiteral("link ") + key('P')), 2,
         usage.arg(QStringLiteral("link: falta CLAVE"))},
        {UnopenableDatabase + words(QStringLiteral("help bogus")), 2,
         usage.arg(QStringLiteral("orden desconocida: bogus"))},
        {UnopenableDatabase + words(QStringLiteral("bogus")), 2, usage.arg(QStringLiteral("orden desconocida: bogus"))},
        {UnopenableDatabase + words(QStringLiteral("store a.txt")), 2,
         usage.arg(QStringLiteral("store necesita la opción --name"))},
        {UnopenableDatabase + words(QStringLiteral("get %1 %2").arg(key('A'), key('B'))), 2,
         usage.arg(QStringLiteral("get: sobra el argumento «%1»").arg(key('B')))},
    };
    for (const auto& [arguments, status, text] : cases) {
        const Result refused = runRaw(arguments);
        EXPECT_EQ(refused.status, status) << refused;
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("dorvanel: ")) && refused.err.contains(text)) << refused;
        EXPECT_FALSE(refused.err.contains(QStringLiteral("secreta"))) << "a password is never shown\n" << refused;
        EXPECT_TRUE(refused.out.isEmpty()) << refused;
    }
    EXPECT_TRUE(listedNames().isEmpty());
}

// Only the commands that make a database create its file; the others name the file that is
// missing, or the database whose tables are, and say why.
TEST_F(CliTest, ReadingNeverCreatesTheDatabase) {
    const QString missing = dir.filePath(QStringLiteral("falta.sqlite"));
    const QString bareFile = dir.filePath(QStringLiteral("sin-tablas.sqlite"));
    const QString bare = QStringLiteral("sqlite:") + bareFile;
    dorvanel::Connection::Open(bare);
    const QStringList atMissing{QStringLiteral("--db"), QStringLiteral("sqlite:") + missing};
    const QString noFile = QStringLiteral("No existe el archivo de base de datos ") + missing;
    const std::tuple<QStringList, int, QString> cases[] = {
        {atMissing + words(QStringLiteral("list")), 5, noFile},
        {atMissing + words(QStringLiteral("parents ") + key('D')), 5, noFile},
        {atMissing + words(QStringLiteral("get ") + key('D')), 5, noFile},
        {atMissing + QStringList{QStringLiteral("store"), writeFile(QStringLiteral("a.txt"), "a"),
                                 QStringLiteral("--name"), QStringLiteral("A")},
         5, noFile},
        {{QStringLiteral("--db"), bare, QStringLiteral("list")}, 1, bareFile + QStringLiteral(": no such table")},
        {QStringList{QStringLiteral("--db"), bare} + words(QStringLiteral("list --json --parents ") + key('P')), 1,
         bareFile + QStringLiteral(": no such table")},
        {words(QStringLiteral("--db sqlite: list")), 2, QStringLiteral("sqlite: necesita la ruta del archivo")},
        {words(QStringLiteral("--db sqlite: init")), 2, QStringLiteral("sqlite: necesita la ruta del archivo")},
    };
    for (const auto& [arguments, status, text] : cases) {
        const Result refused = runRaw(arguments);
        EXPECT_EQ(refused.status, status) << refused;
        EXPECT_TRUE(refused.err.contains(text)) << refused;
        EXPECT_TRUE(refused.out.isEmpty()) << refused;
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(runRaw(atMissing + QStringList{QStringLiteral("init")}).status, 0);
    EXPECT_TRUE(QFile::exists(missing));
}

// The demo on a real X server, an Xvfb of the test's own, through Qt's xcb platform.
class DemoUnderXvfbTest : public CliTest {
protected:
    void SetUp() override {
        // Xvfb picks a free display and writes its number to the descriptor given.
        xvfb.start(QStringLiteral("Xvfb"), words(QStringLiteral("-displayfd 1 -screen 0 1280x1024x24 -nolisten tcp")));
        ASSERT_TRUE(xvfb.waitForStarted()) << "Xvfb is missing (Debian's xvfb package)";
        ASSERT_TRUE(xvfb.waitForReadyRead(10000)) << "Xvfb did not start";
        const QString display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine()).trimmed();
        runner.platform = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                           {QStringLiteral("DISPLAY"), display}};
        CliTest::SetUp();
    }

    void TearDown() override {
        xvfb.terminate();
        xvfb.waitForFinished();
        CliTest::TearDown();
    }

    QProcess xvfb;
};

qsizetype distinctColours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
    return colours.size();
}

// On a database without tables, the first run makes them and stores the samples; the next one
// finds them there and stores nothing.
TEST_F(DemoUnderXvfbTest, PhotographsTheBrowseDialogOverTheHostWindowAndStoresTheSamplesOnce) {
    const QStringList db{QStringLiteral("--db"),
                         QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("demo.sqlite"))};
    const QString picture = dir.filePath(QStringLiteral("demo.png"));
    for (int run = 0; run < 2; ++run) {
        QFile::remove(picture);
        const Result demo = runRaw(db + QStringList{QStringLiteral("demo"), QStringLiteral("--screenshot"), picture});
        ASSERT_EQ(demo.status, 0) << demo;
        const QImage photographed(picture, "PNG");
        EXPECT_GE(photographed.width(), 900) << "the host window, at the least";
        EXPECT_GE(photographed.height(), 600);
        // The window alone has a few hundred colours; the dialog's miniature of the plan brings
        // many more.
        EXPECT_GT(distinctColours(photographed), 1000) << "blank, flat, or without the dialog";
    }
    const Result listed = runRaw(db + words(QStringLiteral("list --json")));
    QSet<QString> types;
    for (const QJsonValue& row : QJsonDocument::fromJson(listed.out).array())
        types << row[QStringLiteral("type")].toString();
    EXPECT_EQ(QJsonDocument::fromJson(listed.out).array().size(), 6) << listed;
    EXPECT_TRUE(types.contains(QStringLiteral("jpg"))) << listed;
}

}  // namespace
