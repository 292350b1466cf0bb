#pragma once
// The edge between core strings and the interface, for the window and its dialogs: the
// helper pair lives with the page kit (ui/qstr.h), below both.
#include "ui/qstr.h"
