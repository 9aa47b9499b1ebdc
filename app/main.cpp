// The application's entry: one window per session, wired by the composition root.
#include "app/ApplicationRun.h"

int main(int argc, char** argv)
{
    return pindrel::runApplication(argc, argv, {QStringLiteral(PINDREL_SHORT_VERSION), QStringLiteral(PINDREL_BUILD), {}});
}
