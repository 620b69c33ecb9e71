#include "Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerPictures() {
    Q_INIT_RESOURCE(zol);
}

void zol::initResources() {
    registerPictures();
}
