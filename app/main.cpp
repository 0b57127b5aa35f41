// dorvanel: a command-line host for the document component.

#include "component/Globals.h"
#include "component/Manager.h"
#include "host/Schema.h"
#include "platform/Connection.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

using namespace dorvanel;

namespace {

const char* const Usage =
    "Usage: dorvanel [--db URL] COMMAND\n"
    "\n"
    "Keeps documents in a database: the embedded SQLite default in the user's data folder,\n"
    "or the one named by --db or the DORVANEL_DB environment variable:\n"
    "  sqlite:PATH\n"
    "  postgresql://user:password@host:port/dbname   (a socket folder: ?host=/run/postgresql)\n"
    "\n"
    "Commands:\n"
    "  init        create the tables and views (does nothing when they exist)\n"
    "  --help      show this text\n";

QString defaultDatabaseUrl() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Dorvanel";
    QDir().mkpath(folder);
    return "sqlite:" + folder + "/dorvanel.sqlite";
}

struct Options {
    QString databaseUrl;
    QStringList command;
};

Options parseOptions(const QStringList& arguments) {
    Options options;
    options.databaseUrl = qEnvironmentVariable("DORVANEL_DB");
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--db" && i + 1 < arguments.size()) {
            options.databaseUrl = arguments[++i];
        } else if (arguments[i].startsWith("--db=")) {
            options.databaseUrl = arguments[i].mid(5);
        } else {
            options.command = arguments.mid(i);
            break;
        }
    }
    if (options.databaseUrl.isEmpty()) options.databaseUrl = defaultDatabaseUrl();
    return options;
}

int run(const Options& options, QTextStream& out) {
    const QString command = options.command.value(0);
    if (command.isEmpty() || command == "--help" || command == "-h" || command == "help") {
        out << Usage;
        return command.isEmpty() ? 2 : 0;
    }
    auto manager = Manager::Create();
    manager->SetADOCnn(Connection::Open(options.databaseUrl));
    if (command == "init") {
        CreateSchema(*manager->ADOCnn());
        out << "Base de datos lista: " << options.databaseUrl << Qt::endl;
        return 0;
    }
    throw Error(Error::Unexpected, QStringLiteral("Orden desconocida: %1 (vea dorvanel --help)").arg(command));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int status = 1;
    try {
        status = run(parseOptions(app.arguments()), out);
    } catch (const Error& error) {
        QTextStream(stderr) << "dorvanel: error " << error.number() << ": " << error.description() << Qt::endl;
    }
    gManager.reset();
    return status;
}
