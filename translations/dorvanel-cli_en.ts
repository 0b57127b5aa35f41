<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>dorvanel::cli::Texts</name>
    <message>
        <source>muestra esta ayuda</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <source>opción desconocida: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 no tiene la opción %2</source>
        <translation>%1 has no option %2</translation>
    </message>
    <message>
        <source>la opción %1 no lleva valor</source>
        <translation>the option %1 takes no value</translation>
    </message>
    <message>
        <source>falta el valor de la opción %1</source>
        <translation>the value of the option %1 is missing</translation>
    </message>
    <message>
        <source>la base de datos, en lugar de la incluida</source>
        <translation>the database, instead of the embedded one</translation>
    </message>
    <message>
        <source>muestra la versión</source>
        <translation>shows the version</translation>
    </message>
    <message>
        <source>la opción --db necesita una dirección (sqlite:RUTA o postgresql://...)</source>
        <translation>the option --db needs an address (sqlite:PATH or postgresql://...)</translation>
    </message>
    <message>
        <source>%1: falta %2</source>
        <translation>%1: %2 is missing</translation>
    </message>
    <message>
        <source>%1: sobra el argumento «%2»</source>
        <translation>%1: the argument “%2” is one too many</translation>
    </message>
    <message>
        <source>%1 necesita la opción %2</source>
        <translation>%1 needs the option %2</translation>
    </message>
    <message>
        <source>orden desconocida: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>TIPO</source>
        <translation>TYPE</translation>
    </message>
    <message>
        <source>tipo del padre; sin ella, sale de sus otros vínculos</source>
        <translation>the parent&apos;s type; without it, taken from its other links</translation>
    </message>
    <message>
        <source>si ya hay un documento con el mismo contenido, lo vincula en lugar de guardarlo otra vez</source>
        <translation>if a document with the same content exists, links it instead of storing it again</translation>
    </message>
    <message>
        <source>CLAVES</source>
        <translation>KEYS</translation>
    </message>
    <message>
        <source>solo los documentos de esos padres, separados por comas</source>
        <translation>only the documents of those parents, separated by commas</translation>
    </message>
    <message>
        <source>solo los documentos de ese tipo</source>
        <translation>only the documents of that type</translation>
    </message>
    <message>
        <source>con --parents, por sus vínculos que no son del sistema</source>
        <translation>with --parents, through their links that are not the system&apos;s</translation>
    </message>
    <message>
        <source>ARCHIVO</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>escribe una imagen PNG del diálogo en ARCHIVO y lo cierra sin aceptarlo</source>
        <translation>writes a PNG picture of the dialog to FILE and closes it without accepting it</translation>
    </message>
    <message>
        <source>No se pudo escribir</source>
        <translation>Could not write</translation>
    </message>
    <message>
        <source>No se puede abrir</source>
        <translation>Cannot open</translation>
    </message>
    <message>
        <source>la salida estándar</source>
        <translation>the standard output</translation>
    </message>
    <message>
        <source>No se pudo escribir en</source>
        <translation>Could not write to</translation>
    </message>
    <message>
        <source>la dirección sqlite: necesita la ruta del archivo (sqlite:RUTA)</source>
        <translation>the address sqlite: needs the file&apos;s path (sqlite:PATH)</translation>
    </message>
    <message>
        <source>sqlite::memory: es una base en memoria que se pierde al acabar la orden; nombre un archivo (sqlite:RUTA)</source>
        <translation>sqlite::memory: is an in-memory database that is lost when the command ends; name a file (sqlite:PATH)</translation>
    </message>
    <message>
        <source>%1 es %2 de la base de datos en uso (%3): escribir ahí la destruiría; elija otro archivo</source>
        <translation>%1 is %2 of the database in use (%3): writing there would destroy it; choose another file</translation>
    </message>
    <message>
        <source>el archivo %1</source>
        <translation>the file %1</translation>
    </message>
    <message>
        <source>el archivo</source>
        <translation>the file</translation>
    </message>
    <message>
        <source>abre una pequeña aplicación anfitriona con registros y documentos de ejemplo</source>
        <translation>opens a small host application with sample records and documents</translation>
    </message>
    <message>
        <source>escribe una imagen PNG de la ventana con los documentos del primer registro abiertos, y termina</source>
        <translation>writes a PNG picture of the window with the first record&apos;s documents open, and ends</translation>
    </message>
    <message>
        <source>Ayuda - </source>
        <translation>Help - </translation>
    </message>
    <message>
        <source>Dorvanel - aplicación de demostración</source>
        <translation>Dorvanel - demonstration application</translation>
    </message>
    <message>
        <source>Agregar documento...</source>
        <translation>Add document...</translation>
    </message>
    <message>
        <source>Buscar documento...</source>
        <translation>Find document...</translation>
    </message>
    <message>
        <source>Clientes y obras de ejemplo. Elija uno y trabaje con sus documentos:</source>
        <translation>Sample customers and works. Choose one and work with its documents:</translation>
    </message>
    <message>
        <source>Base de datos: </source>
        <translation>Database: </translation>
    </message>
    <message>
        <source>Documento agregado a </source>
        <translation>Document added to </translation>
    </message>
    <message>
        <source>No se agregó ningún documento</source>
        <translation>No document was added</translation>
    </message>
    <message>
        <source>Búsqueda cancelada</source>
        <translation>Search cancelled</translation>
    </message>
    <message>
        <source>Documento elegido: </source>
        <translation>Document chosen: </translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Error %1: %2</translation>
    </message>
    <message>
        <source>en SQLite el diálogo toma como mucho %1 padres, no %2 (la consulta del componente los une en una sola expresión); list --parents-from no tiene ese límite</source>
        <translation>on SQLite the dialog takes at most %1 parents, not %2 (the component&apos;s query joins them in one expression); list --parents-from has no such limit</translation>
    </message>
    <message>
        <source>muestra el diálogo para adjuntar un documento a los padres; sale con 0 si se guardó y vinculó</source>
        <translation>shows the dialog that attaches a document to the parents; exits 0 when it was stored and linked</translation>
    </message>
    <message>
        <source>PADRES</source>
        <translation>PARENTS</translation>
    </message>
    <message>
        <source>muestra el diálogo de edición del documento; sale con 0 si se guardó</source>
        <translation>shows the document&apos;s edit dialog; exits 0 when it was saved</translation>
    </message>
    <message>
        <source>CLAVE</source>
        <translation>KEY</translation>
    </message>
    <message>
        <source>muestra el diálogo de búsqueda y escribe la clave del documento elegido; sale con 1 si se canceló</source>
        <translation>shows the find dialog and prints the key of the document chosen; exits 1 when cancelled</translation>
    </message>
    <message>
        <source>al elegir un documento muestra su miniatura</source>
        <translation>shows a document&apos;s miniature when it is chosen</translation>
    </message>
    <message>
        <source>muestra el diálogo que explora los documentos vinculados a los padres</source>
        <translation>shows the dialog that browses the documents linked to the parents</translation>
    </message>
    <message>
        <source>TEXTO</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>lo que sigue al título del diálogo; sin ella, PADRES</source>
        <translation>what follows the dialog&apos;s title; without it, PARENTS</translation>
    </message>
    <message>
        <source>No se mostró ningún diálogo: no se escribió %1</source>
        <translation>No dialog was shown: %1 was not written</translation>
    </message>
    <message>
        <source>No se pudo escribir la imagen %1</source>
        <translation>Could not write the picture %1</translation>
    </message>
    <message>
        <source>no hay ninguna (ni DISPLAY ni WAYLAND_DISPLAY)</source>
        <translation>there is none (neither DISPLAY nor WAYLAND_DISPLAY)</translation>
    </message>
    <message>
        <source>Abrir un documento en el escritorio necesita una pantalla y %1: no se abrió nada. En su lugar: %2</source>
        <translation>Opening a document on the desktop needs a display and %1: nothing was opened. Instead: %2</translation>
    </message>
    <message>
        <source>%1  %2 bytes  %3 documentos  %4 bytes repetidos
</source>
        <translation>%1  %2 bytes  %3 documents  %4 bytes repeated
</translation>
    </message>
    <message>
        <source>Grupos de contenido repetido: %1; espacio repetido: %2 bytes
</source>
        <translation>Groups of repeated content: %1; repeated space: %2 bytes
</translation>
    </message>
    <message>
        <source>lista los grupos de documentos con el mismo contenido y el espacio que ocupan</source>
        <translation>lists the groups of documents with the same content and the space they take</translation>
    </message>
    <message>
        <source>como arreglo JSON en lugar de texto</source>
        <translation>as a JSON array instead of text</translation>
    </message>
    <message>
        <source>base de datos %1 ocupada por otro proceso</source>
        <translation>database %1 busy in another process</translation>
    </message>
    <message>
        <source>no se liberó en el tiempo de espera: vuelva a intentarlo</source>
        <translation>it was not released within the wait: try again</translation>
    </message>
    <message>
        <source>disco lleno</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>el documento no cabe en la base de datos %1</source>
        <translation>the document does not fit in the database %1</translation>
    </message>
    <message>
        <source>permiso denegado</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>no existe</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>%1 está dañada o no es una base SQLite</source>
        <translation>%1 is damaged or is not a SQLite database</translation>
    </message>
    <message>
        <source>no se pudo abrir la base de datos %1</source>
        <translation>could not open the database %1</translation>
    </message>
    <message>
        <source>se perdió la conexión con %1</source>
        <translation>the connection to %1 was lost</translation>
    </message>
    <message>
        <source> [error %1]</source>
        <translation> [error %1]</translation>
    </message>
    <message>
        <source>base de datos %1: %2</source>
        <translation>database %1: %2</translation>
    </message>
    <message>
        <source>la opción -o necesita el nombre de un archivo; sin ella, get escribe en la salida estándar</source>
        <translation>the option -o needs a file name; without it, get writes to the standard output</translation>
    </message>
    <message>
        <source>escribe el contenido o, si es externo, su dirección</source>
        <translation>writes the content or, for an outside document, its address</translation>
    </message>
    <message>
        <source>escribe en ARCHIVO y no en la salida estándar</source>
        <translation>writes to FILE instead of the standard output</translation>
    </message>
    <message>
        <source>muestra la ayuda general, o la de ORDEN</source>
        <translation>shows the general help, or that of COMMAND</translation>
    </message>
    <message>
        <source>ORDEN</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>No se puede leer la carpeta</source>
        <translation>Cannot read the folder</translation>
    </message>
    <message>
        <source>oculto; se guarda con --hidden</source>
        <translation>hidden; stored with --hidden</translation>
    </message>
    <message>
        <source>enlace a %1, fuera de la carpeta; se sigue con --follow-links</source>
        <translation>link to %1, outside the folder; followed with --follow-links</translation>
    </message>
    <message>
        <source>no es un archivo regular (FIFO, dispositivo o socket)</source>
        <translation>not a regular file (FIFO, device or socket)</translation>
    </message>
    <message>
        <source>carpeta; se entra con --recursive</source>
        <translation>folder; entered with --recursive</translation>
    </message>
    <message>
        <source>ya importado con el mismo tamaño y fecha; se guarda con --again</source>
        <translation>already imported with the same size and date; stored with --again</translation>
    </message>
    <message>
        <source>del padre</source>
        <translation>of the parent</translation>
    </message>
    <message>
        <source>import: %1 archivo(s) no se pudieron guardar; se dice arriba por qué</source>
        <translation>import: %1 file(s) could not be stored; the reasons are above</translation>
    </message>
    <message>
        <source>guarda cada archivo de la carpeta y lo vincula al padre; dice cuáles no guardó y por qué</source>
        <translation>stores each file of the folder and links it to the parent; says which it did not store and why</translation>
    </message>
    <message>
        <source>CARPETA</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>padre de cada archivo</source>
        <translation>the parent of every file</translation>
    </message>
    <message>
        <source>entra también en las subcarpetas</source>
        <translation>enters the subfolders too</translation>
    </message>
    <message>
        <source>guarda también los archivos ocultos (los que empiezan por punto)</source>
        <translation>stores hidden files too (those whose name starts with a dot)</translation>
    </message>
    <message>
        <source>guarda otra vez los ya importados de la misma ruta, tamaño y fecha</source>
        <translation>stores again the files imported before with the same path, size and date</translation>
    </message>
    <message>
        <source>sigue también los enlaces que llevan fuera de la carpeta</source>
        <translation>follows links that lead out of the folder too</translation>
    </message>
    <message>
        <source>crea las tablas y vistas (no hace nada si ya existen)</source>
        <translation>creates the tables and views (does nothing when they exist)</translation>
    </message>
    <message>
        <source>El documento %1 no está vinculado a %2: no se quitó nada</source>
        <translation>The document %1 is not linked to %2: nothing was removed</translation>
    </message>
    <message>
        <source>vincula el documento CLAVE al padre</source>
        <translation>links the document KEY to the parent</translation>
    </message>
    <message>
        <source>PADRE</source>
        <translation>PARENT</translation>
    </message>
    <message>
        <source>el vínculo no es del sistema</source>
        <translation>the link is not the system&apos;s</translation>
    </message>
    <message>
        <source>quita el vínculo del documento CLAVE con el padre</source>
        <translation>removes the link of the document KEY to the parent</translation>
    </message>
    <message>
        <source>muestra los padres del documento, uno por línea</source>
        <translation>shows the document&apos;s parents, one a line</translation>
    </message>
    <message>
        <source>lista cada documento una vez, como tabla o como JSON</source>
        <translation>lists each document once, as a table or as JSON</translation>
    </message>
    <message>
        <source>añade las claves de padre de ARCHIVO, una por línea</source>
        <translation>adds the parent keys of FILE, one a line</translation>
    </message>
    <message>
        <source>solo los documentos que tienen algún vínculo</source>
        <translation>only the documents that have a link</translation>
    </message>
    <message>
        <source>como arreglo JSON en lugar de tabla</source>
        <translation>as a JSON array instead of a table</translation>
    </message>
    <message>
        <source>No se sabe en qué carpeta está</source>
        <translation>Cannot tell which folder holds</translation>
    </message>
    <message>
        <source>No se puede examinar</source>
        <translation>Cannot examine</translation>
    </message>
    <message>
        <source>No se puede enlazar</source>
        <translation>Cannot link</translation>
    </message>
    <message>
        <source>
Vea dorvanel --help</source>
        <translation>
See dorvanel --help</translation>
    </message>
    <message>
        <source>dorvanel get %1 -o ARCHIVO, o dorvanel download %1</source>
        <translation>dorvanel get %1 -o FILE, or dorvanel download %1</translation>
    </message>
    <message>
        <source>abre una imagen en el escritorio; lo demás, como download (necesita pantalla)</source>
        <translation>opens a picture on the desktop; anything else, as download does (needs a display)</translation>
    </message>
    <message>
        <source>ofrece el documento en una página de descarga</source>
        <translation>offers the document on a download page</translation>
    </message>
    <message>
        <source>No se pudo crear una carpeta en</source>
        <translation>Could not create a folder in</translation>
    </message>
    <message>
        <source>No se pudo crear</source>
        <translation>Could not create</translation>
    </message>
    <message>
        <source>No se pudo leer %1: %2</source>
        <translation>Could not read %1: %2</translation>
    </message>
    <message>
        <source>%1 no tiene ninguna clave</source>
        <translation>%1 holds no key</translation>
    </message>
    <message>
        <source>No se pudo crear una carpeta temporal</source>
        <translation>Could not create a temporary folder</translation>
    </message>
    <message>
        <source>No se pudo escribir %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>la opción --%1 necesita un número mayor que cero, no «%2»</source>
        <translation>the option --%1 needs a number greater than zero, not “%2”</translation>
    </message>
    <message>
        <source>PALABRA...</source>
        <translation>WORD...</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>como mucho N documentos (50 si no se indica)</source>
        <translation>at most N documents (50 unless given)</translation>
    </message>
    <message>
        <source>rehace el índice de palabras con lo que guarda la base de datos</source>
        <translation>makes the word index anew from what the database holds</translation>
    </message>
    <message>
        <source>%1 no es un archivo regular (es una carpeta, un FIFO o un dispositivo)</source>
        <translation>%1 is not a regular file (it is a folder, a FIFO or a device)</translation>
    </message>
    <message>
        <source>%1 ocupa %2 bytes y la base de datos guarda como mucho %3 bytes por documento (%4)</source>
        <translation>%1 takes %2 bytes and the database holds at most %3 bytes a document (%4)</translation>
    </message>
    <message>
        <source>límite de SQLite</source>
        <translation>SQLite&apos;s limit</translation>
    </message>
    <message>
        <source>límite de bytea en PostgreSQL</source>
        <translation>PostgreSQL&apos;s bytea limit</translation>
    </message>
    <message>
        <source>La base de datos no tiene %1 (%2): la hizo una versión anterior u otro programa. «dorvanel init» la añade sin tocar lo que guarda</source>
        <translation>The database has no %1 (%2): an earlier version or another program made it. “dorvanel init” adds it without touching what it holds</translation>
    </message>
    <message>
        <source>la clave %1 «%2» debe tener %3 caracteres, no %4</source>
        <translation>the key %1 “%2” must have %3 characters, not %4</translation>
    </message>
    <message>
        <source>Página de descarga: </source>
        <translation>Download page: </translation>
    </message>
    <message>
        <source>No se pudo guardar el documento</source>
        <translation>Could not store the document</translation>
    </message>
    <message>
        <source>el padre %1 aún no tiene vínculos de los que tomar su tipo: indique --parent-type TIPO</source>
        <translation>the parent %1 has no links yet to take its type from: give --parent-type TYPE</translation>
    </message>
    <message>
        <source>La base de datos rechazó el vínculo de %1 con %2</source>
        <translation>The database refused the link of %1 to %2</translation>
    </message>
    <message>
        <source>del documento</source>
        <translation>of the document</translation>
    </message>
    <message>
        <source>No se pudo listar los documentos de %1: %2</source>
        <translation>Could not list the documents of %1: %2</translation>
    </message>
    <message>
        <source>El documento %1 no tiene contenido</source>
        <translation>The document %1 has no content</translation>
    </message>
    <message>
        <source>El documento %1 no tiene tipo: no se sabe cómo abrirlo</source>
        <translation>The document %1 has no type: there is no telling how to open it</translation>
    </message>
    <message>
        <source>%1 Para guardarlo: dorvanel get %2 -o ARCHIVO, o dorvanel download %2</source>
        <translation>%1 To save it: dorvanel get %2 -o FILE, or dorvanel download %2</translation>
    </message>
    <message>
        <source>No se pudo eliminar el documento %1</source>
        <translation>Could not delete the document %1</translation>
    </message>
    <message>
        <source>índice de palabras</source>
        <translation>word index</translation>
    </message>
    <message>
        <source>la tabla DocWords</source>
        <translation>the table DocWords</translation>
    </message>
    <message>
        <source>la función Docs_Words</source>
        <translation>the function Docs_Words</translation>
    </message>
    <message>
        <source>resúmenes de contenido</source>
        <translation>content digests</translation>
    </message>
    <message>
        <source>la tabla </source>
        <translation>the table </translation>
    </message>
    <message>
        <source>No existe el documento %1</source>
        <translation>The document %1 does not exist</translation>
    </message>
    <message>
        <source>guarda un archivo y escribe su clave en la última línea</source>
        <translation>stores a file and prints its key as the last line</translation>
    </message>
    <message>
        <source>NOMBRE</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>nombre del documento</source>
        <translation>the document&apos;s name</translation>
    </message>
    <message>
        <source>descripción del documento</source>
        <translation>the document&apos;s description</translation>
    </message>
    <message>
        <source>PALABRAS</source>
        <translation>WORDS</translation>
    </message>
    <message>
        <source>palabras clave del documento</source>
        <translation>the document&apos;s keywords</translation>
    </message>
    <message>
        <source>tipo del documento; sin ella, la extensión del archivo</source>
        <translation>the document&apos;s type; without it, the file&apos;s extension</translation>
    </message>
    <message>
        <source>ARCHIVO es una dirección externa, no un archivo</source>
        <translation>FILE is an outside address, not a file</translation>
    </message>
    <message>
        <source>vincula el documento a ese padre</source>
        <translation>links the document to that parent</translation>
    </message>
    <message>
        <source>la memoria</source>
        <translation>memory</translation>
    </message>
    <message>
        <source>El contenido recuperado de %1 no coincide con el original</source>
        <translation>The content fetched of %1 does not match the original</translation>
    </message>
    <message>
        <source>No se pudo crear una carpeta temporal para el recorrido: %1</source>
        <translation>Could not create a temporary folder for the tour: %1</translation>
    </message>
    <message>
        <source>recorrido guiado con documentos de ejemplo, en una base temporal salvo que se indique --db</source>
        <translation>a guided tour with sample documents, on a throwaway database unless --db is given</translation>
    </message>
    <message>
        <source>Guarda documentos en una base de datos y los vincula a registros padre (claves de 32
caracteres). Usa la base SQLite incluida, en la carpeta de datos del usuario, salvo que
--db o la variable de entorno DORVANEL_DB indiquen otra:
  sqlite:RUTA
  postgresql://usuario:contraseña@servidor:puerto/base   (carpeta del socket: ?host=/run/postgresql)
</source>
        <translation>Stores documents in a database and links them to parent records (keys of 32
characters). Uses the embedded SQLite database, in the user&apos;s data folder, unless
--db or the environment variable DORVANEL_DB names another:
  sqlite:PATH
  postgresql://user:password@host:port/dbname   (socket folder: ?host=/run/postgresql)
</translation>
    </message>
    <message>
        <source>Las opciones de cada orden: dorvanel help ORDEN, o dorvanel ORDEN --help.

Con QT_LOGGING_RULES=dorvanel.sql.debug=true se muestra cada sentencia SQL; con DORVANEL_DEBUG=1,
también los avisos de Qt y del controlador de la base de datos.

Un documento guardado ocupa como mucho 1.000.000.000 bytes en SQLite y 1 GiB menos un byte en
PostgreSQL; un archivo mayor se rechaza antes de empezar. open necesita una pantalla: sin ella
falla; use get -o ARCHIVO o download.

Estado de salida: los errores se describen en la salida de errores como &quot;dorvanel: TEXTO&quot;.
  0  todo fue bien
  1  cualquier otro error; las órdenes que muestran un diálogo, también cuando no se aceptó
     ni se guardó nada; import, cuando algún archivo no se pudo guardar
  2  la orden está mal escrita (también una clave que no tiene 32 caracteres)
  3  la base de datos está ocupada por otro proceso: vuelva a intentarlo
  4  no existe el documento, el vínculo, el archivo o la carpeta
  5  no se pudo abrir la base de datos o llegar a su servidor, o se perdió la conexión con él
  6  disco lleno, o un documento mayor de lo que la base de datos guarda
</source>
        <translation>The options of each command: dorvanel help COMMAND, or dorvanel COMMAND --help.

With QT_LOGGING_RULES=dorvanel.sql.debug=true every SQL statement is shown; with DORVANEL_DEBUG=1,
Qt&apos;s and the database driver&apos;s notices too.

A stored document takes at most 1,000,000,000 bytes on SQLite and 1 GiB less one byte on
PostgreSQL; a larger file is refused before anything starts. open needs a display: without one
it fails; use get -o FILE or download.

Exit status: failures are described on standard error as &quot;dorvanel: TEXT&quot;.
  0  all went well
  1  any other failure; the commands that show a dialog, also when nothing was accepted
     or saved; import, when a file could not be stored
  2  the command line is mistyped (a key that does not have 32 characters too)
  3  the database is busy in another process: try again
  4  no such document, link, file or folder
  5  the database could not be opened or its server reached, or the connection to it was lost
  6  disk full, or a document larger than the database holds
</translation>
    </message>
    <message>
        <source> (obligatoria)</source>
        <translation> (required)</translation>
    </message>
    <message>
        <source> (se puede repetir)</source>
        <translation> (may be repeated)</translation>
    </message>
    <message>
        <source>[OPCIONES]</source>
        <translation>[OPTIONS]</translation>
    </message>
    <message>
        <source>Uso: dorvanel %1</source>
        <translation>Usage: dorvanel %1</translation>
    </message>
    <message>
        <source>
Opciones generales:
</source>
        <translation>
General options:
</translation>
    </message>
    <message>
        <source>
Órdenes:
</source>
        <translation>
Commands:
</translation>
    </message>
    <message>
        <source>
Opciones:
</source>
        <translation>
Options:
</translation>
    </message>
    <message>
        <source>ya no tiene contenido</source>
        <translation>has no content any more</translation>
    </message>
    <message>
        <source>el contenido mide %1 bytes y se guardaron %2</source>
        <translation>the content is %1 bytes long and %2 were stored</translation>
    </message>
    <message>
        <source>el contenido cambió: su SHA-256 es %1 y se guardó %2</source>
        <translation>the content changed: its SHA-256 is %1 and %2 was recorded</translation>
    </message>
    <message>
        <source>calcula los resúmenes de los documentos que no lo tienen</source>
        <translation>computes the digests of the documents that have none</translation>
    </message>
    <message>
        <source>CLAVE...</source>
        <translation>KEY...</translation>
    </message>
    <message>
        <source>Es un documento externo: no se escribió %1</source>
        <translation>It is an outside document: %1 was not written</translation>
    </message>
    <message>
        <source>omitido: %1: %2</source>
        <translation>left out: %1: %2</translation>
    </message>
    <message>
        <source>no guardado: %1: %2</source>
        <translation>not stored: %1: %2</translation>
    </message>
    <message>
        <source>importados de %1: %2 nuevos y %3 que ya estaban guardados, vinculados a %4; omitidos: %5; no guardados: %6</source>
        <translation>imported from %1: %2 new and %3 already stored, linked to %4; left out: %5; not stored: %6</translation>
    </message>
    <message>
        <source>Base de datos lista: %1</source>
        <translation>Database ready: %1</translation>
    </message>
    <message>
        <source>Documento %1 vinculado a %2</source>
        <translation>Document %1 linked to %2</translation>
    </message>
    <message>
        <source>El documento %1 ya estaba vinculado a %2: no se añadió otro vínculo</source>
        <translation>The document %1 was already linked to %2: no other link was added</translation>
    </message>
    <message>
        <source>Vínculo quitado: %1 ya no está vinculado a %2</source>
        <translation>Link removed: %1 is no longer linked to %2</translation>
    </message>
    <message>
        <source>Documento %1 entregado al escritorio para abrirlo</source>
        <translation>Document %1 handed to the desktop to open</translation>
    </message>
    <message>
        <source>Documento eliminado: %1</source>
        <translation>Document deleted: %1</translation>
    </message>
    <message>
        <source>Índice de palabras rehecho en %1</source>
        <translation>Word index made anew in %1</translation>
    </message>
    <message>
        <source>Nota: el documento %1 ya no tiene el contenido de su resumen guardado (se cambió después de guardarlo): no se vincula</source>
        <translation>Note: the document %1 no longer holds the content of its recorded digest (it changed after it was stored): it is not linked</translation>
    </message>
    <message>
        <source>El documento %1 ya tenía el mismo contenido</source>
        <translation>The document %1 already held the same content</translation>
    </message>
    <message>
        <source>Guardado %1, pero no se pudo ver si otro documento ya tenía el mismo contenido: %2</source>
        <translation>Stored %1, but could not find out whether another document already held the same content: %2</translation>
    </message>
    <message>
        <source>El archivo se guardó como documento nuevo: %1</source>
        <translation>The file was stored as a new document: %1</translation>
    </message>
    <message>
        <source>El documento ya existía con el mismo contenido: %1</source>
        <translation>The document already existed with the same content: %1</translation>
    </message>
    <message>
        <source>Documentos verificados: %1; no coinciden: %2</source>
        <translation>Documents verified: %1; not matching: %2</translation>
    </message>
    <message>
        <source>Sin resumen guardado: %1 (dorvanel verify --backfill los calcula)</source>
        <translation>Without a recorded digest: %1 (dorvanel verify --backfill computes them)</translation>
    </message>
    <message>
        <source>Resúmenes calculados: %1</source>
        <translation>Digests computed: %1</translation>
    </message>
    <message>
        <source>comprueba que el contenido de cada documento (o de los indicados) sigue igual; sale con 1 si alguno cambió</source>
        <translation>checks that the content of every document (or of those named) is unchanged; exits 1 when one changed</translation>
    </message>
    <message>
        <source>Adjuntar documento</source>
        <translation>Attach document</translation>
    </message>
    <message>
        <source>&lt;p&gt;Guarda un documento nuevo y lo vincula al registro con el que abrió la ventana.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Nombre&lt;/b&gt;: el nombre con que se verá el documento. Al elegir un archivo se propone el suyo; un nombre ya escrito no se cambia.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Descripción&lt;/b&gt; y &lt;b&gt;Palabras clave&lt;/b&gt;: texto libre que ayuda a reconocerlo y encontrarlo.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Importar desde archivo&lt;/b&gt;: el contenido del archivo, cuya ruta escribe o elige con &lt;b&gt;Examinar&lt;/b&gt;, se guarda en la base de datos; de una imagen se guarda además su miniatura.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Enlazar una URL&lt;/b&gt;: se guarda solo la dirección escrita en &lt;b&gt;URL&lt;/b&gt;; el documento sigue donde está.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Aceptar&lt;/b&gt; guarda y vincula el documento; &lt;b&gt;Cancelar&lt;/b&gt; cierra sin guardar nada.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Stores a new document and links it to the record the window was opened for.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Name&lt;/b&gt;: the name the document is shown by. Choosing a file proposes the file&apos;s own; a name already typed is left as it is.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Description&lt;/b&gt; and &lt;b&gt;Keywords&lt;/b&gt;: free text that helps to recognise and find it.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Import from file&lt;/b&gt;: the content of the file, whose path you type or choose with &lt;b&gt;Browse&lt;/b&gt;, is stored in the database; a picture&apos;s miniature is stored too.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Link a URL&lt;/b&gt;: only the address typed in &lt;b&gt;URL&lt;/b&gt; is stored; the document stays where it is.&lt;/li&gt;&lt;li&gt;&lt;b&gt;OK&lt;/b&gt; stores and links the document; &lt;b&gt;Cancel&lt;/b&gt; closes without storing anything.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Explorar documentos adjuntos</source>
        <translation>Browse attached documents</translation>
    </message>
    <message>
        <source>&lt;p&gt;Los documentos vinculados al registro, con la miniatura del seleccionado.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Agregar documento&lt;/b&gt;: abre la ventana para adjuntar uno nuevo.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Modificar&lt;/b&gt;: cambia la descripción y las palabras clave del seleccionado.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Eliminar&lt;/b&gt;: quita el vínculo del seleccionado con este registro, y borra el documento si ningún otro lo tiene.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Vista en miniatura&lt;/b&gt;: con la casilla marcada, elegir un documento muestra su miniatura.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Ver documento&lt;/b&gt; (o doble clic en la lista): abre una imagen con el programa del escritorio; cualquier otro documento se ofrece en la página de descarga.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Descargar (Guardar como... )&lt;/b&gt;: ofrece el seleccionado en la página de descarga, para guardarlo donde quiera.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Cerrar&lt;/b&gt;: cierra la ventana.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;The documents linked to the record, with the selected one&apos;s miniature.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Add document&lt;/b&gt;: opens the window that attaches a new one.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Edit&lt;/b&gt;: changes the selected document&apos;s description and keywords.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Remove&lt;/b&gt;: removes the selected document&apos;s link to this record, and deletes the document when no other record has it.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Miniature view&lt;/b&gt;: with the box ticked, choosing a document shows its miniature.&lt;/li&gt;&lt;li&gt;&lt;b&gt;View document&lt;/b&gt; (or a double click on the list): opens a picture with the desktop&apos;s program; any other document is offered on the download page.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Download (Save as... )&lt;/b&gt;: offers the selected document on the download page, to save it wherever you want.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Close&lt;/b&gt;: closes the window.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Editar información de registro</source>
        <translation>Edit record information</translation>
    </message>
    <message>
        <source>&lt;p&gt;Cambia lo que se dice de un documento guardado.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Nombre&lt;/b&gt;: el del documento; aquí no se puede cambiar.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Descripción&lt;/b&gt; y &lt;b&gt;Palabras clave&lt;/b&gt;: escriba los textos nuevos.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Aceptar&lt;/b&gt; guarda los dos textos; &lt;b&gt;Cancelar&lt;/b&gt; cierra sin cambiar nada.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Changes what is said of a stored document.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Name&lt;/b&gt;: the document&apos;s; it cannot be changed here.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Description&lt;/b&gt; and &lt;b&gt;Keywords&lt;/b&gt;: type the new texts.&lt;/li&gt;&lt;li&gt;&lt;b&gt;OK&lt;/b&gt; saves both texts; &lt;b&gt;Cancel&lt;/b&gt; closes without changing anything.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Buscar documentos</source>
        <translation>Find documents</translation>
    </message>
    <message>
        <source>&lt;p&gt;Elija un documento de la lista.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Buscar&lt;/b&gt;: escriba el principio de un nombre; se selecciona el primer documento que empieza así y el nombre se completa.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Vista en miniatura&lt;/b&gt;: con la casilla marcada, hacer clic en un documento muestra su miniatura.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Ver documento&lt;/b&gt;: abre el seleccionado (una imagen con el programa del escritorio, lo demás en la página de descarga).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Aceptar&lt;/b&gt; elige el documento seleccionado; &lt;b&gt;Cancelar&lt;/b&gt; cierra sin elegir ninguno.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Choose a document from the list.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Find&lt;/b&gt;: type the start of a name; the first document that starts so is selected and the name is completed.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Miniature view&lt;/b&gt;: with the box ticked, clicking a document shows its miniature.&lt;/li&gt;&lt;li&gt;&lt;b&gt;View document&lt;/b&gt;: opens the selected one (a picture with the desktop&apos;s program, anything else on the download page).&lt;/li&gt;&lt;li&gt;&lt;b&gt;OK&lt;/b&gt; chooses the selected document; &lt;b&gt;Cancel&lt;/b&gt; closes without choosing any.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>El diálogo necesita una pantalla y no hay ninguna (ni DISPLAY ni WAYLAND_DISPLAY); para solo fotografiarlo con --screenshot, use QT_QPA_PLATFORM=offscreen</source>
        <translation>The dialog needs a display and there is none (neither DISPLAY nor WAYLAND_DISPLAY); to only take its picture with --screenshot, use QT_QPA_PLATFORM=offscreen</translation>
    </message>
    <message>
        <source>El diálogo necesita una pantalla: con QT_QPA_PLATFORM=%1 nadie lo vería y la orden no terminaría; use --screenshot ARCHIVO</source>
        <translation>The dialog needs a display: with QT_QPA_PLATFORM=%1 nobody would see it and the command would not end; use --screenshot FILE</translation>
    </message>
    <message>
        <source>con QT_QPA_PLATFORM=%1 no se muestra nada</source>
        <translation>with QT_QPA_PLATFORM=%1 nothing shows</translation>
    </message>
    <message>
        <source>documento</source>
        <translation>document</translation>
    </message>
    <message>
        <source>2. Guardados y vinculados al cliente %1:
</source>
        <translation>2. Stored and linked to the customer %1:
</translation>
    </message>
    <message>
        <source> (referencia externa)</source>
        <translation> (outside reference)</translation>
    </message>
    <message>
        <source>Listo: se guardaron tres archivos de ejemplo y una dirección externa, todos vinculados
al cliente de ejemplo, y lo guardado volvió intacto.
</source>
        <translation>Done: three sample files and an outside address were stored, all linked to the
sample customer, and what was stored came back intact.
</translation>
    </message>
    <message>
        <source>La base de este recorrido era temporal y ya se borró: sus documentos no quedan en la suya.
Para repetirlo en una base que se conserva y seguir explorando con sus claves:
</source>
        <translation>This tour&apos;s database was a throwaway one and is gone: its documents are not in yours.
To run it again on a database that is kept, and go on exploring with its keys:
</translation>
    </message>
    <message>
        <source>Cada recorrido agrega documentos nuevos. Para seguir explorando:
</source>
        <translation>Each tour adds new documents. To go on exploring:
</translation>
    </message>
    <message>
        <source>Recorrido por Dorvanel en %1</source>
        <translation>A tour of Dorvanel on %1</translation>
    </message>
    <message>
        <source> (una base temporal)</source>
        <translation> (a throwaway database)</translation>
    </message>
    <message>
        <source>1. La base de datos está lista.
</source>
        <translation>1. The database is ready.
</translation>
    </message>
    <message>
        <source>3. Los documentos de este recorrido:

</source>
        <translation>3. The documents of this tour:

</translation>
    </message>
    <message>
        <source>4. Padres de la imagen %1:
</source>
        <translation>4. Parents of the picture %1:
</translation>
    </message>
    <message>
        <source>5. Se recuperó la imagen y coincide byte a byte con el original (%1 bytes).

</source>
        <translation>5. The picture was fetched and matches the original byte for byte (%1 bytes).

</translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Descripción</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Palabras clave</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>Creado</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Tamaño</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Externo</source>
        <translation>Outside</translation>
    </message>
    <message>
        <source>sí</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>no hace la miniatura del documento (su texto sí se indexa)</source>
        <translation>makes no miniature of the document (its text is still indexed)</translation>
    </message>
    <message>
        <source>Nota: %1: %2</source>
        <translation>Note: %1: %2</translation>
    </message>
    <message>
        <source>no se puede leer como imagen; se guarda sin miniatura</source>
        <translation>cannot be read as a picture; it is stored without a miniature</translation>
    </message>
    <message>
        <source>%1; se guardó sin miniatura ni texto</source>
        <translation>%1; stored without a miniature or text</translation>
    </message>
    <message>
        <source>%1; se guardó sin miniatura</source>
        <translation>%1; stored without a miniature</translation>
    </message>
    <message>
        <source>%1; se guardó sin su texto</source>
        <translation>%1; stored without its text</translation>
    </message>
    <message>
        <source>no se pudo crear un archivo de trabajo: %1</source>
        <translation>a work file could not be created: %1</translation>
    </message>
    <message>
        <source>se guardó, pero no lo que se leyó de él: %1</source>
        <translation>stored, but not what was read from it: %1</translation>
    </message>
    <message>
        <source>con miniatura: %1</source>
        <translation>with a miniature: %1</translation>
    </message>
    <message>
        <source>sin miniatura: %1</source>
        <translation>without a miniature: %1</translation>
    </message>
    <message>
        <source>miniaturas hechas: %1 de %2 documentos sin ella</source>
        <translation>miniatures made: %1 of %2 documents without one</translation>
    </message>
    <message>
        <source>cuenta los documentos con contenido que tienen miniatura y los que no</source>
        <translation>counts the documents with content that have a miniature and those that do not</translation>
    </message>
    <message>
        <source>antes, hace con el programa de extracción la miniatura de los que no la tienen</source>
        <translation>first makes, with the extraction program, the miniature of those without one</translation>
    </message>
    <message>
        <source>Textos leídos: %1</source>
        <translation>Texts read: %1</translation>
    </message>
    <message>
        <source>busca documentos por palabras de su nombre, descripción, palabras clave o texto del contenido, los mejores primero; los hallados solo gracias al texto, después, con un fragmento de él</source>
        <translation>finds documents by words of their name, description, keywords or content text, best first; those found only thanks to the text come after, with a snippet of it</translation>
    </message>
    <message>
        <source>como arreglo JSON en lugar de tabla; «matched» dice dónde se hallaron las palabras (&quot;fields&quot;: todas en nombre, descripción o palabras clave; &quot;content&quot;: alguna solo en el texto) y «snippet» da el fragmento del texto</source>
        <translation>as a JSON array instead of a table; «matched» says where the words were found (&quot;fields&quot;: all in the name, description or keywords; &quot;content&quot;: some only in the text) and «snippet» gives the snippet of the text</translation>
    </message>
    <message>
        <source>en lugar de eso, lee el texto de los documentos que aún no lo tienen y lo indexa</source>
        <translation>instead, reads the text of the documents that do not have it yet and indexes it</translation>
    </message>
    <message>
        <source>textos de los contenidos</source>
        <translation>contents&apos; texts</translation>
    </message>
    <message>
        <source>la tabla DocText</source>
        <translation>the table DocText</translation>
    </message>
    <message>
        <source>la opción --all solo vale con --content</source>
        <translation>the option --all is valid only with --content</translation>
    </message>
    <message>
        <source>con --content, vuelve a leer el texto de todos los documentos con contenido</source>
        <translation>with --content, reads again the text of every document that holds content</translation>
    </message>
    <message>
        <source>los documentos que se agregan con el diálogo toman su miniatura (de cualquier archivo) y su texto del programa de extracción; sin ella, solo las imágenes tienen miniatura</source>
        <translation>documents added through the dialog take their miniature (of any file) and their text from the extraction program; without it, only pictures have a miniature</translation>
    </message>
    <message>
        <source>guardado</source>
        <translation>stored</translation>
    </message>
    <message>
        <source>editado</source>
        <translation>edited</translation>
    </message>
    <message>
        <source>reemplazado</source>
        <translation>replaced</translation>
    </message>
    <message>
        <source>vinculado</source>
        <translation>linked</translation>
    </message>
    <message>
        <source>desvinculado</source>
        <translation>unlinked</translation>
    </message>
    <message>
        <source>a la papelera</source>
        <translation>to the trash</translation>
    </message>
    <message>
        <source>restaurado</source>
        <translation>restored</translation>
    </message>
    <message>
        <source>eliminado</source>
        <translation>purged</translation>
    </message>
    <message>
        <source>(SQL directo)</source>
        <translation>(plain SQL)</translation>
    </message>
    <message>
        <source>pendiente</source>
        <translation>pending</translation>
    </message>
    <message>
        <source>--since espera una fecha u hora ISO 8601 (2026-12-06 o 2026-12-06T10:00:00+01:00): %1</source>
        <translation>--since expects an ISO 8601 date or time (2026-12-06 or 2026-12-06T10:00:00+01:00): %1</translation>
    </message>
    <message>
        <source>entrada %1 alterada: su hash no corresponde a sus datos o a su posición</source>
        <translation>entry %1 altered: its hash does not match its data or its position</translation>
    </message>
    <message>
        <source>falta la entrada %1: la siguiente no encadena con la anterior</source>
        <translation>entry %1 is missing: the next one does not chain to the one before</translation>
    </message>
    <message>
        <source>entrada %1 insertada: las de alrededor encadenan sin ella, o se escribió sin sellar entre las selladas</source>
        <translation>entry %1 inserted: the entries around it chain without it, or it was written unsealed among sealed ones</translation>
    </message>
    <message>
        <source>entrada %1 fuera de orden: encadena con una posterior</source>
        <translation>entry %1 out of order: it chains to a later one</translation>
    </message>
    <message>
        <source>registro de cambios dañado: </source>
        <translation>record of changes damaged: </translation>
    </message>
    <message>
        <source>íntegro: %1 entradas, último hash %2</source>
        <translation>intact: %1 entries, last hash %2</translation>
    </message>
    <message>
        <source> (%1 pendientes de sellar)</source>
        <translation> (%1 pending sealing)</translation>
    </message>
    <message>
        <source>lista el registro de cambios (todo, o el del documento); «audit verify» comprueba su cadena y sale con 1 si está dañada</source>
        <translation>lists the record of changes (all of it, or the document&apos;s); «audit verify» checks its chain and exits 1 when it is damaged</translation>
    </message>
    <message>
        <source>FECHA</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>solo las entradas desde esa fecha u hora (ISO 8601)</source>
        <translation>only the entries from that date or time on (ISO 8601)</translation>
    </message>
    <message>
        <source>CLAVE|verify</source>
        <translation>KEY|verify</translation>
    </message>
    <message>
        <source>registro de cambios</source>
        <translation>a record of changes</translation>
    </message>
    <message>
        <source>la tabla DocAudit</source>
        <translation>the table DocAudit</translation>
    </message>
    <message>
        <source>Uso: dorvanel [--db URL] [--user NOMBRE] ORDEN [ARGUMENTOS]

</source>
        <translation>Usage: dorvanel [--db URL] [--user NAME] COMMAND [ARGUMENTS]

</translation>
    </message>
    <message>
        <source>el nombre con que se registran los cambios, en lugar del usuario del sistema</source>
        <translation>the name changes are recorded under, instead of the system user</translation>
    </message>
    <message>
        <source>la opción --user necesita un nombre</source>
        <translation>the --user option needs a name</translation>
    </message>
    <message>
        <source>«Eliminar» lleva a la papelera, con su vínculo, el documento que queda sin vínculos</source>
        <translation>“Eliminar” moves a document left without links to the trash, with its link</translation>
    </message>
    <message>
        <source>Documento movido a la papelera con sus vínculos: %1 (restore lo devuelve)</source>
        <translation>Document moved to the trash with its links: %1 (restore brings it back)</translation>
    </message>
    <message>
        <source>mueve el documento y sus vínculos a la papelera; sin papelera, o con --purge, quita sus vínculos y lo elimina</source>
        <translation>moves the document and its links to the trash; without a trash, or with --purge, removes its links and deletes it</translation>
    </message>
    <message>
        <source>lo elimina para siempre, sin pasar por la papelera</source>
        <translation>deletes it for good, without going through the trash</translation>
    </message>
    <message>
        <source>Versión actual de %1: %2</source>
        <translation>Current version of %1: %2</translation>
    </message>
    <message>
        <source>Nada cambió: la versión %1 es el contenido actual de %2</source>
        <translation>Nothing changed: version %1 is the current content of %2</translation>
    </message>
    <message>
        <source>Documento restaurado con sus vínculos: %1</source>
        <translation>Document restored with its links: %1</translation>
    </message>
    <message>
        <source>devuelve el documento de la papelera con sus vínculos; con --version, hace de esa versión el contenido actual</source>
        <translation>brings the document back from the trash with its links; with --version, makes that version the current content</translation>
    </message>
    <message>
        <source>la versión N del documento, como una versión nueva</source>
        <translation>the document&apos;s version N, as a new version</translation>
    </message>
    <message>
        <source>La papelera está vacía</source>
        <translation>The trash is empty</translation>
    </message>
    <message>
        <source>Documentos eliminados para siempre: %1</source>
        <translation>Documents deleted for good: %1</translation>
    </message>
    <message>
        <source>lista la papelera: clave, cuándo y quién eliminó cada documento, su nombre y los padres a los que vuelve</source>
        <translation>lists the trash: key, when and by whom each document was removed, its name and the parents it goes back to</translation>
    </message>
    <message>
        <source>elimina para siempre lo que hay en la papelera</source>
        <translation>deletes for good what the trash holds</translation>
    </message>
    <message>
        <source>DÍAS</source>
        <translation>DAYS</translation>
    </message>
    <message>
        <source>solo lo que se eliminó hace más de DÍAS días</source>
        <translation>only what was removed more than DAYS days ago</translation>
    </message>
    <message>
        <source>escribe la versión N del contenido (véase versions)</source>
        <translation>writes version N of the content (see versions)</translation>
    </message>
    <message>
        <source>El documento %1 no tiene la versión %2</source>
        <translation>The document %1 has no version %2</translation>
    </message>
    <message>
        <source>versiones de los contenidos</source>
        <translation>versions of the contents</translation>
    </message>
    <message>
        <source>la tabla DocVersions</source>
        <translation>the table DocVersions</translation>
    </message>
    <message>
        <source>Sin cambios: el archivo es el contenido actual, versión %1</source>
        <translation>No change: the file is the current content, version %1</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>El documento %1 es externo: no guarda contenido ni versiones</source>
        <translation>The document %1 is an outside one: it keeps no content and no versions</translation>
    </message>
    <message>
        <source>hace de ARCHIVO el contenido del documento, guardando el anterior como versión, y escribe el número de la nueva</source>
        <translation>makes FILE the document&apos;s content, keeping the old one as a version, and writes the new one&apos;s number</translation>
    </message>
    <message>
        <source>lista las versiones del contenido: número, fecha, autor, tamaño y resumen; * marca la actual</source>
        <translation>lists the content&apos;s versions: number, time, author, size and digest; * marks the current one</translation>
    </message>
    <message>
        <source>papelera</source>
        <translation>a trash</translation>
    </message>
    <message>
        <source>las tablas DocsTrash y DocLinkTrash</source>
        <translation>the tables DocsTrash and DocLinkTrash</translation>
    </message>
</context>
</TS>
