// Reading a bank return file of 100,000 titles into a file set (CNAB 400 of Itaú and CNAB 240 of
// Caixa), against the raw floor of reading the same file's lines. Target: within 5x.
#include "Bench.h"
#include "Classes/GBBoleto/gbCobranca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

QStringList linhasFixture(const char *nome)
{
    QFile f(QStringLiteral(NOVRA_SOURCE_DIR "/tests/boleto/fixtures/cnab/") + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s not found", nome);
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    linhas.removeAll(QString());
    return linhas;
}

QString numero(qint64 n, int largura) { return QString::number(n).rightJustified(largura, QLatin1Char('0')); }

// Itaú: the fixture's header, its paid title repeated with its own nosso número, and the trailer.
QByteArray itau(int titulos)
{
    const QStringList f = linhasFixture("retorno341.ret");
    QByteArray dados = f.first().toLatin1() + "\r\n";
    for (int i = 0; i < titulos; ++i) {
        QString l = f.at(1 + i % 4);
        l.replace(62, 8, numero(i, 8));
        l.replace(394, 6, numero(i + 2, 6));
        dados += l.toLatin1() + "\r\n";
    }
    dados += (QLatin1Char('9') + QString(393, QLatin1Char(' ')) + numero(titulos + 2, 6)).toLatin1() + "\r\n";
    return dados;
}

// Caixa CNAB 240: one batch of segment pairs T and U.
QByteArray caixa240(int titulos)
{
    const QStringList f = linhasFixture("retorno104-240.ret");
    QByteArray dados = f.at(0).toLatin1() + "\r\n" + f.at(1).toLatin1() + "\r\n";
    for (int i = 0; i < titulos; ++i) {
        QString t = f.at(2), u = f.at(3);
        t.replace(46, 10, numero(i, 10));
        t.replace(8, 5, numero((2 * i + 1) % 100000, 5));
        u.replace(8, 5, numero((2 * i + 2) % 100000, 5));
        dados += t.toLatin1() + "\r\n" + u.toLatin1() + "\r\n";
    }
    QString lote = f.at(7);
    lote.replace(17, 6, numero(2 * titulos + 2, 6));
    QString arquivo = f.at(12);
    arquivo.replace(17, 6, numero(1, 6));
    arquivo.replace(23, 6, numero(2 * titulos + 4, 6));
    dados += lote.toLatin1() + "\r\n" + arquivo.toLatin1() + "\r\n";
    return dados;
}

double segundos(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool pequeno = false;
    int rodadas = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0) {
            pequeno = true;
            rodadas = 1;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            rodadas = std::max(1, std::atoi(argv[++i]));
        }
    }
    const int titulos = pequeno ? 2000 : 100000;
    QTemporaryDir dir;
    const struct {
        const char *nome;
        QByteArray dados;
    } arquivos[] = {{"return CNAB 400 (341)", itau(titulos)}, {"return CNAB 240 (104)", caixa240(titulos)}};
    for (const auto &a : arquivos) {
        const QString caminho = dir.filePath(QStringLiteral("retorno.ret"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(a.dados);
        f.close();
        std::vector<double> job, piso;
        size_t lidos = 0;
        {  // one untimed read first, so every timed run finds the memory as the others do
            TgbCobranca aquecimento;
            aquecimento.NomeArquivo = caminho;
            aquecimento.LerRetorno();
            QFile raw(caminho);
            raw.open(QIODevice::ReadOnly);
            lidos += size_t(QString::fromLatin1(raw.readAll()).split(QLatin1Char('\n')).size());
        }
        for (int r = 0; r < rodadas; ++r) {
            // Only the reading is timed; each side starts from a trimmed heap and frees what it
            // read outside the clock.
            {
                QStringList linhas;
                malloc_trim(0);
                piso.push_back(segundos([&] {
                    QFile raw(caminho);
                    raw.open(QIODevice::ReadOnly);
                    linhas = QString::fromLatin1(raw.readAll()).split(QLatin1Char('\n'));
                }));
                lidos += size_t(linhas.size());
            }
            TgbCobranca c;
            c.NomeArquivo = caminho;
            malloc_trim(0);
            job.push_back(segundos([&] {
                if (!c.LerRetorno() || c.Titulos.Count() != titulos)
                    qFatal("return file not read");
            }));
            lidos += size_t(c.Titulos.Count());
        }
        const double j = mediana(job), p = mediana(piso), razao = j / p;
        const QString nome = QStringLiteral("%1, %2 titles").arg(a.nome).arg(titulos);
        std::printf("%-34s %10.3f ms   floor %10.3f ms (%s)   ratio %5.2f   limit %.1f %s\n", qPrintable(nome), j * 1e3, p * 1e3,
                    "read and split its lines", razao, 5.0, bench::verdict(nome, razao, 5.0));
        std::fflush(stdout);
        if (lidos == 0)
            return 2;
    }
    return 0;
}
