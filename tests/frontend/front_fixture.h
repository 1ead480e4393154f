#pragma once
// A small world for the front-end scripts: an in-memory saved store, objects built in code, and
// frames run at 60 per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/store/saved_store.h"

namespace wg::fronttest {

class FrontFixture : public ::testing::Test {
  protected:
    World world;
    SavedStore& store = world.provide(std::make_shared<SavedStore>(SavedStore::inMemory()));

    // An inactive object, so that components can be configured before their lifecycle runs.
    SceneObject* make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* obj = world.createObject(name, parent);
        obj->setActive(false);
        return obj;
    }
    template <class T>
    T* attach(SceneObject* obj) {
        return obj->add<T>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

}  // namespace wg::fronttest
