#pragma once
// SavedStore: the game's persistent key-value store of ints and floats, one SQLite file.
//
// Location: open(defaultPath()) uses $XDG_DATA_HOME/wildguard/save.db, else
// $HOME/.local/share/wildguard/save.db; the command line may name another file. A missing
// directory is created.
//
// Values: a key holds one value of one type. A missing key reads 0 (0.0f); reading an int from a
// key that holds a float (or the reverse) reads 0 as if the key were absent, while hasKey answers
// for either type; writing a key with the other type replaces it. Every write is its own committed
// transaction (WAL journal), so a value whose set call has returned survives the game being killed
// or crashing (Sync::Normal, the default); with Sync::Full it also survives a power loss, at the
// cost of a device flush per write (about 150 us here). The game holds its file locked while
// the store is open: a second game on the same file gets an error line and an in-memory store.
//
// Damaged files are never deleted or overwritten. A file that is not a database, is truncated,
// fails SQLite's quick check or holds another program's tables is renamed aside to
// "<path>.damaged-<YYYYMMDD-HHMMSS>" (with its -wal/-shm/-journal companions), an error line names
// it and the fault, and a fresh store is created at the path. When no usable file can be had (the
// directory cannot be created or written, the path is a directory, the file is read-only or in
// use), an error line says so and the game goes on with an in-memory store; nothing here throws.
//
// A write that fails at run time (a full disk) is kept in memory: reads see it for the rest of the
// run, one error line and one notice say that progress cannot be saved, and every later write (or
// retryUnsaved, or closing the store) tries to save all kept values again in one transaction. A
// write that fails for want of space first empties the write-ahead log into the file and tries
// once more, so the store needs only the room of the write itself, not that of a full log.
//
// The notice is what the player is told about the store, in plain words: a damaged save moved
// aside, progress that cannot be saved (at all, or for now), and saving that works again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

// Receives one error line per problem; the engine passes its log here.
using ErrorSink = std::function<void(const std::string&)>;

class SavedStore {
  public:
    // How far a completed write is forced towards the disk.
    enum class Sync {
        Full,    // each commit is flushed to the device: survives a power loss as well
        Normal,  // committed to the operating system only: survives the process being killed
    };

    enum class OpenOutcome {
        Opened,    // an existing store at the path
        Created,   // no file was there; a new store was created
        Replaced,  // a damaged or foreign file was moved aside and a new store created
        InMemory,  // no usable file: values last for this run only
    };

    struct OpenResult;

    // Never fails: the result's store always works, perhaps only in memory.
    static OpenResult open(const std::string& path, ErrorSink errors = {}, Sync sync = Sync::Normal);
    static SavedStore inMemory(ErrorSink errors = {});
    static std::string defaultPath();

    // A moved-from store may only be assigned to or destroyed.
    SavedStore(SavedStore&&) noexcept;
    SavedStore& operator=(SavedStore&&) noexcept;
    ~SavedStore();

    int getInt(std::string_view key) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key) const;
    void setFloat(std::string_view key, float value);
    bool hasKey(std::string_view key) const;

    // Every saved value, in key order: what the demo prints and a player's support request shows.
    struct Entry {
        std::string key;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    std::vector<Entry> entries() const;

    // Values written in this run that the file does not hold yet, and a new try to save them.
    bool hasUnsavedValues() const;
    void retryUnsaved();

    struct Notice {
        std::string text;     // empty while there is nothing to tell
        unsigned serial = 0;  // grows with each new notice
    };
    const Notice& notice() const;

    bool isPersistent() const;
    const std::string& path() const;  // empty for an in-memory store

    struct Impl;

  private:
    explicit SavedStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct SavedStore::OpenResult {
    SavedStore store;
    OpenOutcome outcome;
    std::string problem;     // what was wrong, when the outcome is Replaced or InMemory
    std::string movedAside;  // where the damaged file went, when Replaced
};

}  // namespace wg
