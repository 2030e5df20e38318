/*
 * Hands out heap objects for comparison: the updatable is owned by its unique_ptr, while a
 * PlainObject must be returned to DeletePlainObject exactly once.
 */
#include "bench/baseline.h"

namespace bench {

namespace {
class EmptyUpdatable final : public Updatable {
  public:
    void Update() override {}
};
}  // namespace

std::unique_ptr<Updatable> MakeEmptyUpdatable() {
    return std::make_unique<EmptyUpdatable>();
}

PlainObject* NewPlainObject(const char* name) {
    auto* object = new PlainObject;
    object->name = name;
    return object;
}

void DeletePlainObject(PlainObject* object) {
    delete object;
}

}  // namespace bench
