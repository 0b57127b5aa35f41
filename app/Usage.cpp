#include "Usage.h"

#include "Texts.h"

#include <Dorvanel/Version.h>

#include <algorithm>
#include <utility>

namespace dorvanel::cli {

namespace {

QString introduction() {
    return Texts::tr(
        "Guarda documentos en una base de datos y los vincula a registros padre (claves de 32\n"
        "caracteres). Usa la base SQLite incluida, en la carpeta de datos del usuario, salvo que\n"
        "--db o la variable de entorno DORVANEL_DB indiquen otra:\n"
        "  sqlite:RUTA\n"
        "  postgresql://usuario:contraseña@servidor:puerto/base   (carpeta del socket: ?host=/run/postgresql)\n");
}

QString closing() {
    return Texts::tr(
        "Las opciones de cada orden: dorvanel help ORDEN, o dorvanel ORDEN --help.\n"
        "\n"
        "Con QT_LOGGING_RULES=dorvanel.sql.debug=true se muestra cada sentencia SQL; con DORVANEL_DEBUG=1,\n"
        "también los avisos de Qt y del controlador de la base de datos.\n"
        "\n"
        "Un documento guardado ocupa como mucho 1.000.000.000 bytes en SQLite y 1 GiB menos un byte en\n"
        "PostgreSQL; un archivo mayor se rechaza antes de empezar. open necesita una pantalla: sin ella\n"
        "falla; use get -o ARCHIVO o download.\n"
        "\n"
        "Estado de salida: los errores se describen en la salida de errores como \"dorvanel: TEXTO\".\n"
        "  0  todo fue bien\n"
        "  1  cualquier otro error; las órdenes que muestran un diálogo, también cuando no se aceptó\n"
        "     ni se guardó nada; import, cuando algún archivo no se pudo guardar\n"
        "  2  la orden está mal escrita (también una clave que no tiene 32 caracteres)\n"
        "  3  la base de datos está ocupada por otro proceso: vuelva a intentarlo\n"
        "  4  no existe el documento, el vínculo, el archivo o la carpeta\n"
        "  5  no se pudo abrir la base de datos o llegar a su servidor, o se perdió la conexión con él\n"
        "  6  disco lleno, o un documento mayor de lo que la base de datos guarda\n");
}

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
    return option.takesValue() ? spelled(option) + ' ' + translated(option.valueName) : spelled(option);
}

QString presenceNote(Presence presence) {
    switch (presence) {
    case Presence::Required: return Texts::tr(" (obligatoria)");
    case Presence::Repeatable: return Texts::tr(" (se puede repetir)");
    case Presence::Optional: break;
    }
    return {};
}

QString optionList(const QList<OptionSyntax>& options) {
    QList<Row> rows;
    for (const OptionSyntax& option : options)
        rows << Row{withValue(option), translated(option.description) + presenceNote(option.presence)};
    return columns(rows);
}

// "link PADRE CLAVE", "help [ORDEN]".
QString withPositionals(const CommandSyntax& command) {
    QStringList words{command.name};
    for (const QString& positional : command.positionals) words << translated(positional);
    for (const QString& optional : command.optionalPositionals) words << '[' + translated(optional) + ']';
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
    if (othersAccepted) words << Texts::tr("[OPCIONES]");
    return Texts::tr("Uso: dorvanel %1").arg(words.join(' ')) + '\n';
}

}  // namespace

QString generalHelp(const QList<CommandSyntax>& commands) {
    QList<Row> rows;
    for (const CommandSyntax& command : commands) rows << Row{withPositionals(command), translated(command.summary)};
    return Texts::tr("Uso: dorvanel [--db URL] [--user NOMBRE] ORDEN [ARGUMENTOS]\n\n") + introduction() +
           Texts::tr("\nOpciones generales:\n") + optionList(globalOptions()) + Texts::tr("\nÓrdenes:\n") +
           columns(rows) + '\n' + closing();
}

QString commandHelp(const CommandSyntax& command) {
    return command.name + QStringLiteral(": ") + translated(command.summary) + QStringLiteral("\n\n") +
           synopsis(command) + Texts::tr("\nOpciones:\n") + optionList(acceptedOptions(command));
}

QString versionLine() {
    return QStringLiteral("dorvanel %1.%2.%3\n")
        .arg(DORVANEL_VERSION_MAJOR)
        .arg(DORVANEL_VERSION_MINOR)
        .arg(DORVANEL_VERSION_PATCH);
}

}  // namespace dorvanel::cli
