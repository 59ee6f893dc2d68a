/*
 * Hands the command line to RunNoctilux and returns its result.
 */
#include "saver/NoctiluxApp.h"

int main(int argc, char** argv)
{
    return palvina::RunNoctilux(argc, argv);
}
