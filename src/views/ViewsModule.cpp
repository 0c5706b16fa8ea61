#include "ui/ViewsModule.h"

#include "views/QuickViewHost.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT quillet::ViewHost* quillet_create_view_host(quillet::ViewsLogFunction log)
{
    static_assert(
        std::is_same_v<decltype(&quillet_create_view_host), quillet::CreateViewHostFunction>);
    return new quillet::QuickViewHost(log);
}
