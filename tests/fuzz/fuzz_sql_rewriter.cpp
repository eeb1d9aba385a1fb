// The SQL tokenizer and the Oracle-to-SQLite rewriter on any text; SELECT statements also run.
#include "FuzzSupport.h"
#include "db/SqlTokenizer.h"
#include "oracle/Dialect.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Tokens cover the text exactly: rewriting never loses or invents characters of a literal.
    const std::vector<db::Token> tokens = db::tokenize(sql);
    if (db::joinTokens(tokens) != sql)
        __builtin_trap();
    try {
        oracle::rewriteSql(sql);
        if (oracle::firstWord(tokens) == QLatin1String("SELECT"))
            fuzzSession().exec(sql);
    } catch (const std::exception &) {
        // Refusals are answers.
    }
    return 0;
}
