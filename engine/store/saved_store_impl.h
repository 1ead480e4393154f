#pragma once
// The state behind a SavedStore: its connection and the statements it keeps for reuse.
#include <map>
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
    // Values whose write failed, by key: the run reads them from here until they are saved.
    std::map<std::string, Entry, std::less<>> unsaved;
    bool savingFails = false;  // told once per stretch of failed writes
    Notice notice;

    // Creates the value table when absent and prepares the statements; returns the SQLite error.
    std::optional<std::string> prepare();
    // Writes a value, or keeps it in memory when the file cannot take it.
    void write(Entry entry);
    // Saves every kept value in one transaction; true when none is left.
    bool saveUnsaved(std::string_view lastKey = {});
    void tell(std::string text);
};

namespace store_detail {

// Without a sink, error lines go to standard error.
ErrorSink orStandardError(ErrorSink errors);

// A key shortened for error lines: keys are outside input and may be long.
std::string quoteKey(std::string_view key);

// The file's path, or "the in-memory store", for error lines.
std::string where(const SavedStore::Impl& impl);

}  // namespace store_detail

}  // namespace wg
