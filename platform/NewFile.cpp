#include "platform/NewFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileSystem.h"

CNewFile::~CNewFile()
{
	if (m_iFd >= 0)
		::close(m_iFd);
}

bool CNewFile::Fail()
{
	if (m_iError == 0)
		m_iError = errno != 0 ? errno : EIO;
	return false;
}

bool CNewFile::Create(const std::string& path)
{
	if (m_iFd >= 0 || m_iError != 0)
	{
		errno = m_iError != 0 ? m_iError : EBUSY;
		return Fail();
	}
	errno = 0;
	m_iFd = ::open(MapPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
	return m_iFd >= 0 || Fail();
}

bool CNewFile::Write(std::string_view text)
{
	if (m_iError != 0)
		return false;
	if (m_iFd < 0)
	{
		errno = EBADF;
		return Fail();
	}
	const char* p = text.data();
	size_t left = text.size();
	while (left > 0)
	{
		const ssize_t written = ::write(m_iFd, p, left);
		if (written < 0)
		{
			if (errno == EINTR)
				continue;
			return Fail();
		}
		if (written == 0)
		{
			errno = EIO;
			return Fail();
		}
		p += written;
		left -= static_cast<size_t>(written);
	}
	return true;
}

bool CNewFile::Finish()
{
	if (m_iFd < 0)
	{
		if (m_iError == 0)
			errno = EBADF;
		return Fail();
	}
	if (m_iError == 0 && ::fsync(m_iFd) != 0)
		Fail();
	const int fd = m_iFd;
	m_iFd = -1;
	if (::close(fd) != 0)
		Fail();
	return m_iError == 0;
}
