#include "Usage.h"

#include <Dorvanel/Version.h>

#include <algorithm>
#include <utility>

namespace dorvanel::cli {

namespace {

const QString Introduction = QStringLiteral(
    "Guarda documentos en una base de datos y los vincula a registros padre (claves de 32\n"
    "caracteres). Usa la base SQLite incluida, en la carpeta de datos del usuario, salvo que\n"
    "--db o la variable de entorno DORVANEL_DB indiquen otra:\n"
    "  sqlite:RUTA\n"
    "  postgresql://usuario:contraseña@servidor:puerto/base   (carpeta del socket: ?host=/run/postgresql)\n");

const QString Closing = QStringLiteral(
    "Las opciones de cada orden: dorvanel help ORDEN, o dorvanel ORDEN --help.\n"
    "\n"
    "Con QT_LOGGING_RULES=dorvanel.sql.debug=true se muestra cada sentencia SQL.\n"
    "\n"
    "Estado de salida: 0 si todo fue bien; 1 ante un error, que se describe en la salida de\n"
    "errores como \"dorvanel: error NÚMERO: TEXTO\"; 2 si la orden está mal escrita. Las órdenes\n"
    "que muestran un diálogo salen además con 1 cuando no se aceptó ni se guardó nada.\n");

using Row = std::pair<QString, QString>;

// Two columns, the second one aligned.
QString columns(const QList<Row>& rows) {
    qsizetype width = 0;
    for (const auto& [left, right] : rows) width = std::max(width, left.size());
    QString text;
    for (const auto& [left, right] : rows) text += QStringLiteral("  ") + left.leftJustified(width + 2) + right + '\n';
    return text;
}

QString withValue(const OptionSyntax& option) {
    return option.takesValue() ? spelled(option) + ' ' + option.valueName : spelled(option);
}

QString presenceNote(Presence presence) {
    switch (presence) {
    case Presence::Required: return QStringLiteral(" (obligatoria)");
    case Presence::Repeatable: return QStringLiteral(" (se puede repetir)");
    case Presence::Optional: break;
    }
    return {};
}

QString optionList(const QList<OptionSyntax>& options) {
    QList<Row> rows;
    for (const OptionSyntax& option : options)
        rows << Row{withValue(option), option.description + presenceNote(option.presence)};
    return columns(rows);
}

// "link PADRE CLAVE", "help [ORDEN]".
QString withPositionals(const CommandSyntax& command) {
    QStringList words{command.name};
    words << command.positionals;
    for (const QString& optional : command.optionalPositionals) words << '[' + optional + ']';
    return words.join(' ');
}

// The required options are spelled out; the others are left to the option list.
QString synopsis(const CommandSyntax& command) {
    QStringList words{withPositionals(command)};
    bool othersAccepted = false;
    for (const OptionSyntax& option : command.options) {
        if (option.presence == Presence::Required) {
            words << withValue(option);
        } else {
            othersAccepted = true;
        }
    }
    if (othersAccepted) words << QStringLiteral("[OPCIONES]");
    return QStringLiteral("Uso: dorvanel ") + words.join(' ') + '\n';
}

}  // namespace

QString generalHelp(const QList<CommandSyntax>& commands) {
    QList<Row> rows;
    for (const CommandSyntax& command : commands) rows << Row{withPositionals(command), command.summary};
    return QStringLiteral("Uso: dorvanel [--db URL] ORDEN [ARGUMENTOS]\n\n") + Introduction +
           QStringLiteral("\nOpciones generales:\n") + optionList(globalOptions()) + QStringLiteral("\nÓrdenes:\n") +
           columns(rows) + '\n' + Closing;
}

QString commandHelp(const CommandSyntax& command) {
    return command.name + QStringLiteral(": ") + command.summary + QStringLiteral("\n\n") + synopsis(command) +
           QStringLiteral("\nOpciones:\n") + optionList(acceptedOptions(command));
}

QString versionLine() {
    return QStringLiteral("dorvanel %1.%2.%3\n")
        .arg(DORVANEL_VERSION_MAJOR)
        .arg(DORVANEL_VERSION_MINOR)
        .arg(DORVANEL_VERSION_PATCH);
}

}  // namespace dorvanel::cli
