// Writing values: each write commits on its own; a write the file cannot take is kept in memory
// and saved with the next write that can be made.
#include <sqlite3.h>

#include "engine/store/saved_store_impl.h"

namespace wg {

namespace {

bool isFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL;
}

// One value through its prepared statement; the SQLite result code.
int writeValue(SavedStore::Impl& impl, const SavedStore::Entry& entry) {
    sqlite3_stmt* statement = entry.isFloat ? impl.writeFloat.get() : impl.writeInt.get();
    sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    if (entry.isFloat)
        sqlite3_bind_double(statement, 2, static_cast<double>(entry.floatValue));
    else
        sqlite3_bind_int(statement, 2, entry.intValue);
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every kept value in one transaction, so that a failure leaves the file as it was.
int writeAll(SavedStore::Impl& impl) {
    sqlite3* db = impl.db.get();
    if (impl.unsaved.size() == 1) return writeValue(impl, impl.unsaved.begin()->second);
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = impl.unsaved.begin(); rc == SQLITE_OK && it != impl.unsaved.end(); ++it)
        rc = writeValue(impl, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// The write-ahead log grows to about 4 MiB before it is copied into the file; when the disk
// cannot hold more, copying it now and emptying it frees that room for the write itself.
int writeAllMakingRoom(SavedStore::Impl& impl) {
    int rc = writeAll(impl);
    if (!isFull(rc) || impl.path.empty()) return rc;
    sqlite3_wal_checkpoint_v2(impl.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return writeAll(impl);
}

}  // namespace

void SavedStore::Impl::tell(std::string text) {
    notice.text = std::move(text);
    ++notice.serial;
}

bool SavedStore::Impl::saveUnsaved(std::string_view lastKey) {
    if (unsaved.empty()) return true;
    std::string reason = "no database";
    if (writeInt && writeFloat) {
        if (writeAllMakingRoom(*this) == SQLITE_OK) {
            if (savingFails) {
                errors("saved store: " + std::to_string(unsaved.size()) + " kept value(s) saved to " +
                       store_detail::where(*this) + "; progress is saved again");
                tell("Progress is saved again.");
                savingFails = false;
            }
            unsaved.clear();
            return true;
        }
        reason = sqlite3_errmsg(db.get());
    }
    if (!savingFails) {
        // Once per stretch of failures: every write in it would fail for the same reason.
        savingFails = true;
        errors("saved store: could not write key " + store_detail::quoteKey(lastKey) + " to " +
               store_detail::where(*this) + ": " + reason +
               "; progress is kept for this run and saved as soon as a write succeeds");
        tell("Progress cannot be saved (" + reason +
             "). It is kept while the game runs and saved as soon as it can be.");
    }
    return false;
}

void SavedStore::Impl::write(Entry entry) {
    std::string key = entry.key;
    auto [at, added] = unsaved.insert_or_assign(std::move(key), std::move(entry));
    saveUnsaved(at->first);
}

}  // namespace wg
