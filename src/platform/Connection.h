#pragma once

#include "dorvanel_export.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace dorvanel {

class Database;
class Recordset;

/// The host's database connection: one open database, addressed by a URL.
///
///   sqlite:PATH                                   a SQLite file (Open creates it when missing;
///                                                 openExisting never does)
///   postgresql://user:password\@host:port/dbname   a PostgreSQL server; a Unix socket folder
///                                                 goes in ?host=/run/postgresql
///
/// Every statement text is logged on the category "dorvanel.sql" before it runs; a refused
/// statement raises Error with the engine's code and text. A SQLite database is opened and
/// run by the component itself with the SQLite library it links; PostgreSQL goes through Qt's
/// driver, and document content through libpq on that driver's own connection, in binary form.
/// A connection serves one thread at a time.
class DORVANEL_EXPORT Connection : public std::enable_shared_from_this<Connection> {
public:
    /// The database engine behind a connection.
    enum class Engine { Sqlite, PostgreSql };

    /// Opens the database url names, as above; raises Error when it cannot be opened.
    static std::shared_ptr<Connection> open(const QString& url);
    /// Opens only a database that is there already, for a host that reads: a SQLite file that
    /// is missing is not created but raises Error::OpenFailed naming it, and so does "sqlite:"
    /// without a path (SQLite's private temporary database, which never exists beforehand).
    /// A PostgreSQL server never creates a database on connecting, so URLs of it open as with Open.
    static std::shared_ptr<Connection> openExisting(const QString& url);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Runs one statement. A query gives a forward-only Recordset; any other statement none.
    std::shared_ptr<Recordset> Execute(const QString& sql, qint32* recordsAffected = nullptr);
    /// The same with values bound, in order, to the statement's "?" placeholders.
    std::shared_ptr<Recordset> Execute(const QString& sql, const QVariantList& values,
                                       qint32* recordsAffected = nullptr);

    /// Which engine the database runs on.
    Engine engine() const;
    /// The most bytes one value, such as a document's content, can hold here: SQLite's length
    /// limit (1,000,000,000 unless the library was built otherwise), 1 GiB less a byte for a
    /// PostgreSQL bytea.
    qint64 largestValue();
    /// Whether the database has this table (or view), named as it was created, without quotes.
    bool hasTable(const QString& name);
    /// Whether the database is open: until close().
    bool isOpen() const;
    /// Closes the database.
    void close();

    /// What a Transaction may do: write, or only read one snapshot of the database.
    enum class Access { ReadWrite, ReadOnly };
    /// Groups statements that write; rolls back in its destructor unless commit() ran. On SQLite
    /// it holds the write lock from its start, waiting for another process's writer up to the
    /// busy timeout. A transaction begun inside another is a savepoint of it: it can be undone
    /// alone, and is kept only when the outer one commits.
    ///
    /// A ReadOnly transaction only reads, and every statement in it sees the same snapshot of the
    /// database: on SQLite it takes no write lock (a writer of another process goes on), on
    /// PostgreSQL it is REPEATABLE READ and refuses writes. Its end keeps nothing, so commit() and
    /// the destructor's rollback are alike. Begun inside another transaction, it reads that one's.
    class DORVANEL_EXPORT Transaction {
    public:
        /// Begins the transaction, or a savepoint of the one that is open.
        explicit Transaction(Connection& connection, Access access = Access::ReadWrite);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Keeps what the transaction wrote.
        void commit();

    private:
        QString beginStatement(Access access) const;
        QString savepointName() const;

        struct Private;
        const std::unique_ptr<Private> d_;
    };

private:
    explicit Connection(std::unique_ptr<Database> database);
    friend Database& databaseOf(Connection& connection);
    friend std::shared_ptr<Connection> connectionOver(std::unique_ptr<Database> database);

    std::unique_ptr<Database> database_;
};

}  // namespace dorvanel
