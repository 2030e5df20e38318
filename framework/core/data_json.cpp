#include "framework/core/data_json.h"

namespace Lum {

namespace {

std::shared_ptr<DataSource>& Holder() {
    static std::shared_ptr<DataSource> ds;
    return ds;
}

}  // namespace

void DataJson::Init() {
    if (!Holder()) Holder() = std::make_shared<DataSource>();
}

void DataJson::Close() {
    if (!Holder()) return;
    Holder()->Close();
    Holder().reset();
}

std::shared_ptr<DataSource> DataJson::DS() {
    return Holder();
}

}  // namespace Lum
