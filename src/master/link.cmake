list(APPEND QOV_LOGIC_SOURCES
  src/platform/tcpclient.cpp src/platform/tcpclient.h
  src/master/endpoints.h
  src/master/login.h
  src/master/masterclient.cpp src/master/masterclient.h
  src/master/reentryguard.h
  src/master/md5.cpp src/master/md5.h
  src/master/replyreaders.cpp src/master/replyreaders.h
  src/master/requestbodies.cpp src/master/requestbodies.h
  src/master/servicerequests.cpp src/master/servicerequests.h
)
list(APPEND QOV_UI_SOURCES
  src/master/ui/password.cpp src/master/ui/password.h
)
