/*
 * Keeps int and float values under text keys in one SQLite table, with the values not yet saved
 * held in memory and laid over it. Impl::prepare creates the table and compiles the statements
 * once; the single-key readers look in unsaved first, then bind the key and let run step and reset
 * the statement. entries walks the whole table and merges the unsaved values in. Failed reads go
 * to the error sink rather than to the caller, who gets 0, false or a shorter list. The destructor
 * makes a last attempt to save what is still unsaved.
 */
#include "engine/store/saved_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/store/saved_store_impl.h"

namespace wg {

using store_detail::Statement;

namespace {

// Values are stored untyped (no column affinity) so that a float is kept exactly as written.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS saved_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
    " value) WITHOUT ROWID";

// The type is part of the condition, so a key stored as a float gives no row here and getInt
// answers 0 instead of converting it.
constexpr const char* kReadInt = "SELECT value FROM saved_values WHERE key = ?1 AND type = 'int'";
constexpr const char* kReadFloat = "SELECT value FROM saved_values WHERE key = ?1 AND type = 'float'";
constexpr const char* kReadPresence = "SELECT 1 FROM saved_values WHERE key = ?1";
constexpr const char* kReadAll = "SELECT key, type, value FROM saved_values ORDER BY key";
// Writing an existing key replaces its type along with its value, so a key holds either an int or
// a float, not one of each.
constexpr const char* kWriteInt =
    "INSERT INTO saved_values (key, type, value) VALUES (?1, 'int', ?2)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kWriteFloat =
    "INSERT INTO saved_values (key, type, value) VALUES (?1, 'float', ?2)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// A stored float; SQLite keeps a NaN as NULL.
float floatColumn(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_NULL
               ? std::numeric_limits<float>::quiet_NaN()
               : static_cast<float>(sqlite3_column_double(statement, column));
}

// SQLITE_STATIC makes SQLite borrow the key's bytes instead of copying them, so they must stay
// alive until run clears the bindings. The explicit size is needed because a string_view may lack
// a terminating zero.
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs a bound statement and resets it; on a row, `onRow` reads it. Reports any failure.
template <typename OnRow>
void run(const SavedStore::Impl& impl, sqlite3_stmt* statement, std::string_view what, std::string_view key,
         OnRow onRow) {
    // One step is enough: key is the primary key, so a lookup has at most one row. When there is
    // none, onRow is not called and the caller's default stands.
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        onRow(statement);
    } else if (rc != SQLITE_DONE) {
        impl.errors("saved store: could not " + std::string(what) + " key " + store_detail::quoteKey(key) +
                    " in " + store_detail::where(impl) + ": " + sqlite3_errmsg(impl.db.get()));
    }
    // The reset lets the statement be bound and run again and ends its read; clearing the bindings
    // drops the borrowed key pointer, which may dangle once the caller returns.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// The saved values with the kept ones over them, still in key order.
std::vector<SavedStore::Entry> withUnsaved(
    std::vector<SavedStore::Entry> saved, const std::map<std::string, SavedStore::Entry, std::less<>>& kept) {
    // With nothing kept the saved list is already in key order from the query. Otherwise saved
    // a=1, c=3 and kept b=2, c=4 merge to a=1, b=2, c=4.
    if (kept.empty()) return saved;
    std::map<std::string, SavedStore::Entry, std::less<>> merged;
    for (auto& entry : saved) merged.emplace(entry.key, std::move(entry));
    // insert_or_assign lets the kept value win where both sides have the key; emplace would leave
    // the older saved one.
    for (const auto& [key, entry] : kept) merged.insert_or_assign(key, entry);
    std::vector<SavedStore::Entry> all;
    for (auto& [key, entry] : merged) all.push_back(std::move(entry));
    return all;
}

// An unset or empty HOME falls back to the user's password entry; an empty result means that
// neither gave a directory.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

}  // namespace

namespace store_detail {

std::string where(const SavedStore::Impl& impl) {
    return impl.path.empty() ? std::string("the in-memory store") : impl.path;
}

ErrorSink orStandardError(ErrorSink errors) {
    if (errors) return errors;
    return [](const std::string& line) { std::cerr << line << '\n'; };
}

// Shortens long keys so that an error line stays readable: a key of 75 bytes shows its first 60
// and then "...".
std::string quoteKey(std::string_view key) {
    constexpr std::size_t kShown = 60;
    std::string shown(key.substr(0, kShown));
    if (key.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

}  // namespace store_detail

std::optional<std::string> SavedStore::Impl::prepare() {
    sqlite3* connection = db.get();
    // The table must exist before the statements are compiled, because SQLite looks up table and
    // column names while preparing them.
    if (sqlite3_exec(connection, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(connection));
    }
    auto compile = [&](const char* sql, Statement& into) {
        sqlite3_stmt* statement = nullptr;
        // The persistent flag tells SQLite that these statements will be kept and reused for a
        // long time.
        int rc = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        // Ownership passes on before the result is checked; after a failed prepare the pointer is
        // null, which the readers test for.
        into.reset(statement);
        return rc == SQLITE_OK;
    };
    if (!compile(kReadInt, readInt) || !compile(kReadFloat, readFloat) ||
        !compile(kReadPresence, readPresence) || !compile(kWriteInt, writeInt) ||
        !compile(kWriteFloat, writeFloat) || !compile(kReadAll, readAll)) {
        return std::string(sqlite3_errmsg(connection));
    }
    return std::nullopt;
}

SavedStore::SavedStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SavedStore::SavedStore(SavedStore&&) noexcept = default;
SavedStore& SavedStore::operator=(SavedStore&&) noexcept = default;
// A store that was moved from has a null impl_ and nothing left to save.
SavedStore::~SavedStore() {
    // A last try for values the disk had no room for; a failure is reported as any other.
    if (!impl_ || impl_->saveUnsaved()) return;
    impl_->errors("saved store: " + std::to_string(impl_->unsaved.size()) +
                  " value(s) of this run could not be saved to " + store_detail::where(*impl_));
}

SavedStore SavedStore::inMemory(ErrorSink errors) {
    auto impl = std::make_unique<Impl>();
    impl->errors = store_detail::orStandardError(std::move(errors));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before rc is checked, since SQLite usually hands back a connection even when
    // opening fails, and it has to be closed as well as asked for its message.
    impl->db.reset(db);
    std::optional<std::string> problem;
    if (rc != SQLITE_OK) {
        // Without a connection there is no message to ask for, so the text comes from the result
        // code alone.
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    } else {
        problem = impl->prepare();
    }
    // Only a failed allocation can get here; the store then reads 0 and reports each write.
    if (problem) impl->errors("saved store: the in-memory store could not be set up: " + *problem);
    return SavedStore(std::move(impl));
}

std::string SavedStore::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and are ignored.
    std::string base = dataHome && dataHome[0] == '/' ? std::string(dataHome) : std::string();
    // A data home of /data gives /data/wildguard/save.db; without one, a home of /home/me gives
    // /home/me/.local/share/wildguard/save.db. With no home either, the path is relative to the
    // working directory.
    if (base.empty()) {
        std::string home = homeDirectory();
        if (home.empty()) return "wildguard-save.db";
        base = home + "/.local/share";
    }
    return base + "/wildguard/save.db";
}

int SavedStore::getInt(std::string_view key) const {
    int value = 0;
    // An unsaved value hides the table's row even when its type differs: if the key is waiting as
    // a float, the answer is 0, although the table may still hold an int.
    if (auto kept = impl_->unsaved.find(key); kept != impl_->unsaved.end())
        return kept->second.isFloat ? 0 : kept->second.intValue;
    // The statement is null when prepare failed before compiling it; the default is returned
    // without another report.
    if (!impl_->readInt) return value;
    bindKey(impl_->readInt.get(), key);
    run(*impl_, impl_->readInt.get(), "read", key,
        [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 0); });
    return value;
}

void SavedStore::setInt(std::string_view key, int value) {
    impl_->write(Entry{std::string(key), false, value, 0.0f});
}

float SavedStore::getFloat(std::string_view key) const {
    float value = 0.0f;
    if (auto kept = impl_->unsaved.find(key); kept != impl_->unsaved.end())
        return kept->second.isFloat ? kept->second.floatValue : 0.0f;
    if (!impl_->readFloat) return value;
    bindKey(impl_->readFloat.get(), key);
    run(*impl_, impl_->readFloat.get(), "read", key, [&](sqlite3_stmt* s) { value = floatColumn(s, 0); });
    return value;
}

void SavedStore::setFloat(std::string_view key, float value) {
    impl_->write(Entry{std::string(key), true, 0, value});
}

bool SavedStore::hasKey(std::string_view key) const {
    // The type plays no part here, so a key can be present while getInt or getFloat answers 0 for
    // it because it holds the other type.
    bool present = impl_->unsaved.count(key) > 0;
    if (present) return present;
    if (!impl_->readPresence) return present;
    bindKey(impl_->readPresence.get(), key);
    run(*impl_, impl_->readPresence.get(), "look up", key, [&](sqlite3_stmt*) { present = true; });
    return present;
}

std::vector<SavedStore::Entry> SavedStore::entries() const {
    std::vector<Entry> all;
    sqlite3_stmt* statement = impl_->readAll.get();
    // Without a compiled statement the unsaved values are still listed.
    if (!statement) return withUnsaved(std::move(all), impl_->unsaved);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Entry entry;
        // SQLite's text is only valid until the next step, so it is copied into the entry at once.
        if (const unsigned char* key = sqlite3_column_text(statement, 0))
            entry.key = reinterpret_cast<const char*>(key);
        const unsigned char* type = sqlite3_column_text(statement, 1);
        entry.isFloat = type && std::string_view(reinterpret_cast<const char*>(type)) == "float";
        if (entry.isFloat)
            entry.floatValue = floatColumn(statement, 2);
        else
            entry.intValue = sqlite3_column_int(statement, 2);
        all.push_back(std::move(entry));
    }
    // The loop ends on anything other than a row, so an error has to be told apart from the normal
    // end. The rows read before it are still returned.
    if (rc != SQLITE_DONE)
        impl_->errors("saved store: could not list the values of " + store_detail::where(*impl_) + ": " +
                      sqlite3_errmsg(impl_->db.get()));
    // Without the reset the next call would not start from the first row in a known state, and an
    // interrupted read could stay open.
    sqlite3_reset(statement);
    return withUnsaved(std::move(all), impl_->unsaved);
}

bool SavedStore::hasUnsavedValues() const {
    return !impl_->unsaved.empty();
}

void SavedStore::retryUnsaved() {
    impl_->saveUnsaved();
}

const SavedStore::Notice& SavedStore::notice() const {
    return impl_->notice;
}

bool SavedStore::isPersistent() const {
    // An empty path marks the in-memory store, for which inMemory sets none.
    return !impl_->path.empty();
}
const std::string& SavedStore::path() const {
    return impl_->path;
}

}  // namespace wg
