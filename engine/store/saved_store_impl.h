#pragma once
// The state behind a SavedStore: its connection and the statements it keeps for reuse.
#include <optional>
#include <string>

#include "engine/store/saved_store.h"
#include "engine/store/sqlite_handles.h"

namespace wg {

struct SavedStore::Impl {
    store_detail::Connection db;
    std::string path;  // empty in memory
    ErrorSink errors;
    store_detail::Statement readInt, readFloat, readPresence, writeInt, writeFloat, readAll;

    // Creates the value table when absent and prepares the statements; returns the SQLite error.
    std::optional<std::string> prepare();
};

namespace store_detail {

// Without a sink, error lines go to standard error.
ErrorSink orStandardError(ErrorSink errors);

// A key shortened for error lines: keys are outside input and may be long.
std::string quoteKey(std::string_view key);

}  // namespace store_detail

}  // namespace wg
