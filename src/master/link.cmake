list(APPEND QOV_LOGIC_SOURCES
  src/platform/tcpclient.cpp src/platform/tcpclient.h
  src/master/endpoints.h
  src/master/login.h
  src/master/md5.cpp src/master/md5.h
  src/master/replyreaders.cpp src/master/replyreaders.h
  src/master/requestbodies.cpp src/master/requestbodies.h
)
