/*
 * Ties SQLite handles to unique_ptr, so that each is released on every way out of a scope, early
 * returns included.
 */
#pragma once
// Owning handles for SQLite connections and statements.
#include <sqlite3.h>

#include <memory>

namespace wg::store_detail {

struct ConnectionCloser {
    // The v2 close waits for statements not yet finalized.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace wg::store_detail
