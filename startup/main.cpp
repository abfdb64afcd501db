#include "platform/application_placeholder.h"

int main(int argc, char** argv) { return tessel::RunPlaceholderApplication(argc, argv); }
