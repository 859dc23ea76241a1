// The world matrix a transform keeps between changes must always be the one its chain gives now.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The chain multiplied out afresh, nothing kept.
Matrix4x4 FromChain(const Transform* t) {
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? FromChain(t->parent()) * local : local;
}

bool Same(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Tree {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* other = GameObject::Create("other");
    Tree() {
        root->transform()->SetLocalPosition({10, 20, 0});
        mid->transform()->SetLocalRotation(Quaternion::Euler({0, 0, 30}));
        leaf->transform()->SetLocalScale({2, 3, 1});
        other->transform()->SetLocalPosition({-5, 7, 0});
    }
};

TEST(TransformWorldTest, KeptMatrixFollowsEveryChange) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"root moved",
         [](Tree& t) {
             t.root->transform()->SetLocalPosition({1, 2, 3});
         }},
        {"mid turned",
         [](Tree& t) {
             t.mid->transform()->SetLocalRotation(Quaternion::Euler({0, 0, -75}));
         }},
        {"root scaled",
         [](Tree& t) {
             t.root->transform()->SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"world position set",
         [](Tree& t) {
             t.leaf->transform()->SetPosition({3, 4, 0});
         }},
        {"reparented keeping world", [](Tree& t) { t.mid->transform()->SetParent(t.other->transform()); }},
        {"reparented keeping local",
         [](Tree& t) { t.mid->transform()->SetParent(t.other->transform(), false); }},
        {"detached", [](Tree& t) { t.mid->transform()->SetParent(nullptr, false); }},
        {"transform replaced", [](Tree& t) { t.mid->ReplaceTransform<RectTransform>(); }},
        {"restored from a moved copy",
         [](Tree& t) {
             GameObject* copy = Instantiate(t.root);
             copy->transform()->GetChild(0)->SetLocalPosition({40, 0, 0});
             t.root->transform()->SetLocalPosition({9, 9, 0});
             t.leaf->transform()->localToWorldMatrix();
             ASSERT_TRUE(Restore(t.root, copy));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Tree tree;
        // Kept first, everywhere.
        for (GameObject* go : {tree.root, tree.mid, tree.leaf, tree.other})
            go->transform()->localToWorldMatrix();
        c.change(tree);
        for (GameObject* go : {tree.root, tree.mid, tree.leaf, tree.other}) {
            SCOPED_TRACE(go->name());
            const Transform* t = go->transform();
            EXPECT_TRUE(Same(t->localToWorldMatrix(), FromChain(t)));
        }
    }
}

}  // namespace
