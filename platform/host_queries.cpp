#include "platform/host_queries.h"

#include "platform/android_helper.h"

namespace zubrel {

HostQueries hostQueries() {
    return {[] { return AndroidHelper::getInstance()->getDeviceId(); },
            [] { return AndroidHelper::getInstance()->getCurrentCountryCode(); }};
}

}  // namespace zubrel
