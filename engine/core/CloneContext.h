#pragma once
// Bookkeeping of one deep copy: which object became which, and the handles copied along.
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine::detail {

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void MapObject(const Object* original, Object* copy);
    Object* CopyOf(const Object* original) const;
    // Points every handle copied during this context that targets an original at its copy.
    void RedirectHandles();

private:
    friend void RegisterCopiedHandle(std::shared_ptr<Life>* slot);
    friend void UnregisterCopiedHandle(std::shared_ptr<Life>* slot);
    CloneContext* previous_;
    // Original and copy, sorted by the original when first looked up (a tree is mapped first, then read).
    mutable std::vector<std::pair<const Object*, Object*>> map_;
    mutable bool sorted_ = true;
    std::unordered_set<std::shared_ptr<Life>*> slots_;
};

}  // namespace engine::detail
