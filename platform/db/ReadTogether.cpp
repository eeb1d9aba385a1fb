/*
 * Runs a list of reads in one call when the connection implements ReadsTogether, and otherwise
 * passes them in order to executeRead, where the first error ends the run.
 */
#include "db/ReadTogether.h"

namespace db {

ExecResult executeRead(Connection &connection, const Read &read)
{
    if (!read.pack)
        return connection.execute(read.sql, read.params);
    connection.packNextRows(read.pack);
    try {
        ExecResult r = connection.execute(read.sql, read.params);
        connection.takePackRequest();  // a statement that read no rows leaves it
        return r;
    } catch (...) {
        // Withdrawn before the error goes on, or the request could catch the rows of a later
        // statement.
        connection.takePackRequest();
        throw;
    }
}

std::vector<ExecResult> openTogether(Connection &connection, const std::vector<Read> &reads)
{
    if (auto *together = dynamic_cast<ReadsTogether *>(&connection))
        return together->executeTogether(reads);
    std::vector<ExecResult> out;
    out.reserve(reads.size());
    for (const Read &read : reads)
        out.push_back(executeRead(connection, read));
    return out;
}

}  // namespace db
