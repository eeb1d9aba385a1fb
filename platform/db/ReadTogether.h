#pragma once
// Reads that do not depend on one another, run together: a connection that can sends them in one
// exchange and reads their results in turn (the server runs the next while the program takes in
// the last); any other runs them one by one. Either way each gives what executing it alone in
// its place would: its rows, its error, the statements the connection keeps.
#include "db/Driver.h"

#include <memory>
#include <vector>

namespace db {

struct Read {
    QString sql;
    ParamList params;
    std::shared_ptr<PackedRows> pack;  // its rows go there when given (see Connection::packNextRows)
};

// What a connection implements to run reads together. The results come in the reads' order; the
// first read that fails throws its own error, as it would have run alone after those before it.
class ReadsTogether {
public:
    virtual ~ReadsTogether() = default;
    virtual std::vector<ExecResult> executeTogether(const std::vector<Read> &reads) = 0;
};

std::vector<ExecResult> openTogether(Connection &connection, const std::vector<Read> &reads);

// One read as openTogether runs it on a connection that runs reads one by one.
ExecResult executeRead(Connection &connection, const Read &read);

}  // namespace db
