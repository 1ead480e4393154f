# The saved store: persistent ints and floats on SQLite.
wg_library(wg_store engine/store DEPS SQLite::SQLite3)
list(APPEND WG_ENGINE_MODULES wg_store)
