#pragma once
// Ref<T>: a weak reference that reads as empty once its target is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace wg {

// Type-erased part, so that copies of templates can remap references generically.
class RefBase {
  public:
    Object* object() const { return token_.expired() ? nullptr : ptr_; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  protected:
    void assign(Object* p) {
        if (p && p->alive()) {
            ptr_ = p;
            token_ = p->lifeToken();
        } else {
            reset();
        }
    }
    friend struct RefAccess;

  private:
    Object* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) { assign(other.get()); }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    Ref& operator=(T* p) {
        assign(p);
        return *this;
    }
    // Assigns from an untyped object; refuses (clears) when the type does not match.
    bool assignObject(Object* o) {
        T* typed = dynamic_cast<T*>(o);
        assign(typed);
        return typed != nullptr || o == nullptr;
    }
};

// Used by the reflection layer to rebind a reference whatever its static type.
struct RefAccess {
    static void set(RefBase& r, Object* o) { r.assign(o); }
};

}  // namespace wg
