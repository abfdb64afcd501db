#include "startup/startup.h"

int main(int argc, char** argv) { return tessel::Main(argc, argv); }
