/*
 * Create, Write and Finish run in that order on one descriptor; the first error stays in m_iError
 * and makes each later call fail.
 */
#include "platform/NewFile.h"

#include <cerrno>
#include <unistd.h>

#include "platform/ExclusiveFile.h"

CNewFile::~CNewFile()
{
	if (m_iFd >= 0)
		::close(m_iFd);
}

bool CNewFile::Fail()
{
	// EIO stands in when errno is 0, since a zero m_iError would read as success.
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
	int error = 0;
	m_iFd = CreateFileExclusively(path, error);
	errno = error;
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
	int error = 0;
	if (WriteToFile(m_iFd, text, error))
		return true;
	errno = error;
	return Fail();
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
	// Cleared before the close, so the destructor cannot close the same number again.
	m_iFd = -1;
	if (::close(fd) != 0)
		Fail();
	return m_iError == 0;
}
