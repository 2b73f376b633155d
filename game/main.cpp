#include "Entry.h"

int main() { return runWraithdrift(); }
