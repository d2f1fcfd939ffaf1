#include "app/project1.h"

int main() { return cirrolux::Project1(); }
