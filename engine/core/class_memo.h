#pragma once
// ClassMemo: the answer to a question about a component's class (a dynamic_cast, mostly), asked
// once per class and then remembered. Walks that look at many components every frame (event
// delivery, the navigation's obstacle walk) ask the same few classes the same thing again and
// again. Classes are told apart by their type_info, which is one object per class in the game's
// one binary.
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"

namespace wg {

template <class Answer>
class ClassMemo {
  public:
    // ask(component) is called for the first component of each class only.
    template <class Ask>
    Answer of(const Component& component, Ask&& ask) {
        const std::type_info* type = &typeid(component);
        auto it = known_.find(type);
        if (it == known_.end()) it = known_.emplace(type, ask(component)).first;
        return it->second;
    }

  private:
    std::unordered_map<const std::type_info*, Answer> known_;
};

}  // namespace wg
