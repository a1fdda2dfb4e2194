#include "chat/MsgListVC.h"

MsgListVC::MsgListVC() : BaseViewController(TabRoot{}) { setTitle("消息"); }
