#ifndef HOST_CALLTYPES_H
#define HOST_CALLTYPES_H

// Kind of call the host's call service places.
enum _UI_EN_CALL_TYPE { UI_EN_CALL_TYPE_VOICE = 0, UI_EN_CALL_TYPE_VIDEO = 1 };

#endif // HOST_CALLTYPES_H
