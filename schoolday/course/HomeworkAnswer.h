#pragma once

#include <string>
#include <vector>

// The user's answer to a parent-child task, with the teacher's review once given.
struct HomeworkAnswer {
  std::string id;  // sent back as "hand_id" to delete it
  std::string hand_content;
  std::string add_time;
  std::vector<std::string> pictures;  // image-host paths, in order
  std::string teacher_name;
  std::string comment;
  std::string score;  // points as the service sends them
};
