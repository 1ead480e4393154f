#pragma once
// Base of everything a Ref can point at: scene objects and components.
#include <memory>

namespace wg {

class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Refs hold a weak copy of this token; it is dropped when the object is destroyed.
    const std::shared_ptr<char>& lifeToken() const { return life_; }
    bool alive() const { return life_ != nullptr; }

  protected:
    void endLife() { life_.reset(); }

  private:
    std::shared_ptr<char> life_;
};

}  // namespace wg
