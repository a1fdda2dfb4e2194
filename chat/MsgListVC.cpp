#include "chat/MsgListVC.h"

MsgListVC::MsgListVC() { setTitle("消息"); }
