// tavimo-map: the desktop host. Everything it does lives in the tavimo_app library.

#include "app/desktop_host.h"

int main(int argc, char** argv)
{
    return tavimo::app::runDesktopHost(argc, argv);
}
