// Reading a bank return file of 100,000 titles into a file set (CNAB 400 of Itaú and CNAB 240 of
// Caixa), against a hand-written reader that does the same work: the file read in one call, its
// lines checked (widths, record types, the trailers' counts) and every field the module reads
// taken from the bytes into a plain record per title (texts trimmed, amounts in cents, dates).
// The reading is all the module does with a return: no screen settles titles from it, so no row
// is written on either side and no database takes part. Target: within 1.5x. Both sides must
// give the same titles, field by field, or the program exits 1.
#include "Bench.h"
#include "Classes/GBBoleto/gbCobranca.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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

// ---- the hand-written reader ----------------------------------------------------------------------

// One title as the floor reads it: the fields the module's reader takes from a line (or a pair).
struct TituloBruto {
    int ocorrencia = 0, inscricaoCedente = 0, inscricaoSacado = 0, especie = 0;
    QString nomeCedente, cpfCedente, agencia, conta, digitoConta, seuNumero, nossoNumero, carteira, nomeSacado,
        cpfSacado, motivo;
    qint64 valor = 0, despesa = 0, iof = 0, abatimento = 0, desconto = 0, mora = 0, outrasDespesas = 0,
           outrosCreditos = 0;
    QDate credito, vencimento;
};

[[noreturn]] void falha(const char *o_que)
{
    std::fprintf(stderr, "floor: %s\n", o_que);
    std::exit(1);
}

// A field of a line at 1-based inclusive positions.
struct Campo {
    const char *p;
    int n;
};

struct Linha {
    const char *p;
    int n;
    Campo operator()(int inicio, int fim) const { return {p + inicio - 1, fim - inicio + 1}; }
    char at(int posicao) const { return p[posicao - 1]; }
};

bool branco(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

QString texto(Campo c)
{
    while (c.n > 0 && branco(*c.p))
        ++c.p, --c.n;
    while (c.n > 0 && branco(c.p[c.n - 1]))
        --c.n;
    return QString::fromLatin1(c.p, c.n);
}

qint64 inteiro(Campo c, bool aparar = false)
{
    if (aparar)
        while (c.n > 0 && branco(*c.p))
            ++c.p, --c.n;
    if (aparar)
        while (c.n > 0 && branco(c.p[c.n - 1]))
            --c.n;
    if (c.n == 0)
        falha("empty number");
    qint64 v = 0;
    for (int i = 0; i < c.n; ++i) {
        if (c.p[i] < '0' || c.p[i] > '9')
            falha("not a number");
        v = v * 10 + (c.p[i] - '0');
    }
    return v;
}

// A code the module reads by a table: a field that is not one reads as none of them.
int codigo(Campo c)
{
    int v = 0;
    for (int i = 0; i < c.n; ++i) {
        if (c.p[i] < '0' || c.p[i] > '9')
            return -1;
        v = v * 10 + (c.p[i] - '0');
    }
    return v;
}

QDate data(Campo c)
{
    // Zeros or blanks: a date of what did not happen.
    bool zeros = true, brancos = true;
    for (int i = 0; i < c.n; ++i) {
        zeros = zeros && c.p[i] == '0';
        brancos = brancos && branco(c.p[i]);
    }
    if (zeros || brancos)
        return QDate();
    const int dia = int(inteiro({c.p, 2})), mes = int(inteiro({c.p + 2, 2}));
    int ano = int(inteiro({c.p + 4, c.n - 4}));
    if (c.n == 6)
        ano += ano > 69 ? 1900 : 2000;
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        falha("not a date");
    return d;
}

// The file's lines, read with one call; the line breaks "\r\n" or "\n".
std::vector<Linha> linhas(const QByteArray &dados)
{
    std::vector<Linha> r;
    r.reserve(size_t(dados.size() / 240 + 1));
    const char *p = dados.constData(), *fim = p + dados.size();
    while (p < fim) {
        const char *q = static_cast<const char *>(std::memchr(p, '\n', size_t(fim - p)));
        const char *e = q ? q : fim;
        int n = int(e - p);
        if (n > 0 && p[n - 1] == '\r')
            --n;
        r.push_back({p, n});
        p = q ? q + 1 : fim;
    }
    while (!r.empty() && (r.back().n == 0 || (r.back().n == 1 && *r.back().p == '\x1a')))
        r.pop_back();
    return r;
}

QByteArray lerArquivo(const QString &caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        falha("cannot open the file");
    QByteArray dados(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype lido = 0;
    while (lido < dados.size()) {
        const ssize_t n = ::read(fd, dados.data() + lido, size_t(dados.size() - lido));
        if (n <= 0)
            falha("cannot read the file");
        lido += n;
    }
    ::close(fd);
    return dados;
}

void conferirLarguras(const std::vector<Linha> &ls, int largura)
{
    for (const Linha &l : ls)
        if (l.n != largura)
            falha("line of another width");
}

// The file header's fields every title of a return carries.
struct Cabecalho {
    QString nomeCedente, cpfCedente, agencia, conta, digitoConta;
    int inscricaoCedente = 0;
    TgbBanco banco;
    // The same, as one part the file set's titles share; on CNAB 400, the part of the last
    // beneficiary bytes (positions 2-29 of a detail) met.
    TgbParte<TgbCedente> cedente;
    const char *chave = nullptr;
};

TTipoInscricao inscricao(int codigo) { return codigo == 1 ? tiPessoaFisica : codigo == 2 ? tiPessoaJuridica : tiOutro; }

Currency dinheiro(qint64 centavos) { return centavos / 100.0; }

// The floor's two records of a title: a plain one filled straight from the line, and the file
// set's own title (a QObject whose parties, addresses and accounts are made as they are first
// written, the beneficiary one part for the titles that share it) taking the plain record's
// values. The plain record keeps the occurrence and document kind as their codes, the title
// leaves them unmapped: the module's tables are a switch each.
TituloBruto brutoItau(const Linha &l, Cabecalho &h)
{
    // One account's details name the same beneficiary: its texts are taken once and shared.
    if (!h.chave || std::memcmp(h.chave, l.p + 1, 28) != 0) {
        h.chave = l.p + 1;
        h.inscricaoCedente = codigo(l(2, 3));
        h.cpfCedente = texto(l(4, 17));
        h.agencia = texto(l(18, 21));
        h.conta = texto(l(24, 28));
        h.digitoConta = texto(l(29, 29));
        h.cedente = TgbParte<TgbCedente>();
    }
    TituloBruto t;
    t.nomeCedente = h.nomeCedente;
    t.inscricaoCedente = h.inscricaoCedente;
    t.cpfCedente = h.cpfCedente;
    t.agencia = h.agencia;
    t.conta = h.conta;
    t.digitoConta = h.digitoConta;
    t.seuNumero = texto(l(38, 62));
    t.nossoNumero = texto(l(63, 70));
    t.carteira = texto(l(83, 85));
    t.ocorrencia = int(inteiro(l(109, 110)));
    t.valor = inteiro(l(153, 165));
    t.especie = codigo(l(174, 175));
    t.despesa = inteiro(l(176, 188));
    t.iof = inteiro(l(215, 227));
    t.abatimento = inteiro(l(228, 240));
    t.desconto = inteiro(l(241, 253));
    t.mora = inteiro(l(267, 279));
    t.outrosCreditos = inteiro(l(280, 292), true);
    t.credito = data(l(296, 301));
    t.nomeSacado = texto(l(325, 354));
    return t;
}

// A segment T and the segment U after it (none: a null u).
TituloBruto brutoCaixa240(const Linha &l, const Linha *u, const Cabecalho &h)
{
    TituloBruto t;
    t.nomeCedente = h.nomeCedente;
    t.cpfCedente = h.cpfCedente;
    t.agencia = h.agencia;
    t.conta = h.conta;
    t.digitoConta = h.digitoConta;
    t.inscricaoCedente = h.inscricaoCedente;
    t.ocorrencia = int(inteiro(l(16, 17)));
    t.nossoNumero = texto(l(47, 56));
    t.seuNumero = texto(l(59, 69));
    t.vencimento = data(l(74, 81));
    t.valor = inteiro(l(82, 96));
    t.inscricaoSacado = l.at(133) - '0';
    t.cpfSacado = texto(l(134, 148));
    t.nomeSacado = texto(l(149, 188));
    t.despesa = inteiro(l(199, 213));
    t.motivo = texto(l(214, 223));
    if (u) {
        t.mora = inteiro((*u)(18, 32));
        t.desconto = inteiro((*u)(33, 47));
        t.abatimento = inteiro((*u)(48, 62));
        t.iof = inteiro((*u)(63, 77));
        t.outrasDespesas = inteiro((*u)(108, 122), true);
        t.outrosCreditos = inteiro((*u)(123, 137), true);
        t.credito = data((*u)(146, 153));
    }
    return t;
}

// The file set's title of a plain record, its texts moved in (no copy).
std::unique_ptr<TgbTitulo> titulo(TituloBruto &&p, Cabecalho &h, bool cnab240)
{
    auto t = std::make_unique<TgbTitulo>();
    if (cnab240) {
        t->Cedente.Compartilhar(h.cedente);
        t->Sacado->TipoInscricao = inscricao(p.inscricaoSacado);
        t->Sacado->NumeroCPFCGC = std::move(p.cpfSacado);
        t->MotivoRejeicaoComando = std::move(p.motivo);
        t->DataVencimento = p.vencimento;
        t->ValorOutrasDespesas = dinheiro(p.outrasDespesas);
    } else {
        if (!h.cedente.Criada()) {
            TgbCedente &c = *h.cedente;
            TgbContaBancaria &conta = c.ContaBancaria;
            conta.Banco = h.banco;
            c.Nome = std::move(p.nomeCedente);
            c.TipoInscricao = inscricao(p.inscricaoCedente);
            c.NumeroCPFCGC = std::move(p.cpfCedente);
            conta.CodigoAgencia = std::move(p.agencia);
            conta.NumeroConta = c.CodigoCedente = std::move(p.conta);
            conta.DigitoConta = c.DigitoCodigoCedente = std::move(p.digitoConta);
        }
        t->Cedente.Compartilhar(h.cedente);
        t->Sacado->TipoInscricao = tiOutro;
        t->Carteira = std::move(p.carteira);
    }
    t->SeuNumero = std::move(p.seuNumero);
    t->NossoNumero = std::move(p.nossoNumero);
    t->Sacado->Nome = std::move(p.nomeSacado);
    t->ValorDocumento = dinheiro(p.valor);
    t->ValorDespesaCobranca = dinheiro(p.despesa);
    t->ValorIOF = dinheiro(p.iof);
    t->ValorAbatimento = dinheiro(p.abatimento);
    t->ValorDesconto = dinheiro(p.desconto);
    t->ValorMoraJuros = dinheiro(p.mora);
    t->ValorOutrosCreditos = dinheiro(p.outrosCreditos);
    t->DataCredito = p.credito;
    return t;
}

std::unique_ptr<TgbTitulo> tituloItau(const Linha &l, Cabecalho &h) { return titulo(brutoItau(l, h), h, false); }

std::unique_ptr<TgbTitulo> tituloCaixa240(const Linha &l, const Linha *u, Cabecalho &h)
{
    return titulo(brutoCaixa240(l, u, h), h, true);
}

// The records' memory in huge pages, as the file set's titles have theirs (their block reserve):
// a hand-written reader of 100,000 records asks for them too.
template <class V>
void paginasGrandes(V &registros)
{
    constexpr std::uintptr_t pagina = std::uintptr_t(2) << 20;
    const std::uintptr_t inicio = (reinterpret_cast<std::uintptr_t>(registros.data()) + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t fim = reinterpret_cast<std::uintptr_t>(registros.data() + registros.capacity()) & ~(pagina - 1);
    if (fim > inicio)
        ::madvise(reinterpret_cast<void *>(inicio), fim - inicio, MADV_HUGEPAGE);
}

template <class Ler>
auto pisoItau(const QString &caminho, Ler ler)
{
    const QByteArray dados = lerArquivo(caminho);
    const std::vector<Linha> ls = linhas(dados);
    if (ls.size() < 3 || ls.front().n != 400 || std::memcmp(ls.front().p, "02RETORNO01COBRANCA", 19) != 0 ||
        std::memcmp(ls.front().p + 76, "341", 3) != 0)
        falha("not a return of 341");
    conferirLarguras(ls, 400);
    const Linha &h = ls.front(), &trailer = ls.back();
    if (trailer.at(1) != '9' || inteiro(trailer(395, 400)) != qint64(ls.size()))
        falha("trailer");
    Cabecalho c;
    c.nomeCedente = texto(h(47, 76));
    c.banco.SetCodigo(QStringLiteral("341"));
    std::vector<decltype(ler(ls.front(), c))> r;
    r.reserve(ls.size());
    paginasGrandes(r);
    for (size_t i = 1; i + 1 < ls.size(); ++i) {
        const Linha &l = ls[i];
        if (l.at(1) == '1')
            r.push_back(ler(l, c));
        else if (l.at(1) < '2' || l.at(1) > '8')
            falha("record type");
    }
    return r;
}

template <class Ler>
auto pisoCaixa240(const QString &caminho, Ler ler)
{
    const QByteArray dados = lerArquivo(caminho);
    const std::vector<Linha> ls = linhas(dados);
    if (ls.size() < 4 || ls.front().n != 240 || ls.front().at(143) != '2' || std::memcmp(ls.front().p, "104", 3) != 0 ||
        ls.front().at(8) != '0' || ls[1].n != 240 || std::memcmp(ls[1].p + 8, "T01", 3) != 0)
        falha("not a return of 104");
    conferirLarguras(ls, 240);
    const Linha &h = ls.front();
    Cabecalho c;
    c.nomeCedente = texto(h(73, 102));
    c.cpfCedente = texto(h(19, 32));
    c.agencia = texto(h(53, 57));
    c.conta = texto(h(59, 70));
    c.digitoConta = texto(h(71, 71));
    c.inscricaoCedente = h.at(18) - '0';
    c.cedente->TipoInscricao = inscricao(c.inscricaoCedente);
    c.cedente->NumeroCPFCGC = c.cpfCedente;
    c.cedente->CodigoCedente = texto(h(33, 48));
    c.cedente->ContaBancaria->Banco.SetCodigo(QStringLiteral("104"));
    c.cedente->ContaBancaria->CodigoAgencia = c.agencia;
    c.cedente->ContaBancaria->DigitoAgencia = texto(h(58, 58));
    c.cedente->ContaBancaria->NumeroConta = c.conta;
    c.cedente->ContaBancaria->DigitoConta = c.digitoConta;
    c.cedente->Nome = c.nomeCedente;
    std::vector<decltype(ler(ls.front(), nullptr, c))> r;
    r.reserve(ls.size() / 2);
    paginasGrandes(r);
    const size_t n = ls.size();
    size_t lotes = 0, inicioLote = 0;
    bool emLote = false;
    for (size_t i = 1; i + 1 < n; ++i) {
        const Linha &l = ls[i];
        const char tipo = l.at(8);
        if (tipo == '1') {
            if (emLote)
                falha("batch header inside a batch");
            emLote = true;
            inicioLote = i;
            ++lotes;
        } else if (tipo == '5') {
            if (!emLote || inteiro(l(18, 23)) != qint64(i - inicioLote + 1))
                falha("batch trailer");
            emLote = false;
        } else if (tipo >= '2' && tipo <= '4') {
            if (!emLote)
                falha("record outside a batch");
            if (tipo != '3' || l.at(14) != 'T' || i + 2 >= n)
                continue;
            const bool comU = i + 3 < n && ls[i + 1].at(8) == '3' && ls[i + 1].at(14) == 'U';
            r.push_back(ler(l, comU ? &ls[i + 1] : nullptr, c));
            i += comU ? 1 : 0;
        } else {
            falha("record type");
        }
    }
    const Linha &trailer = ls.back();
    if (emLote || trailer.at(8) != '9' || inteiro(trailer(18, 23)) != qint64(lotes) ||
        inteiro(trailer(24, 29)) != qint64(n))
        falha("file trailer");
    return r;
}

// ---- job and floor give the same titles ------------------------------------------------------------

qint64 centavos(Currency v) { return qint64(v * 100.0 + (v < 0 ? -0.5 : 0.5)); }

bool igual(const TgbTitulo &t, const TituloBruto &p, bool cnab240)
{
    const TgbContaBancaria &conta = t.Cedente->ContaBancaria;
    return t.Cedente->Nome == p.nomeCedente && t.Cedente->NumeroCPFCGC == p.cpfCedente &&
           conta.CodigoAgencia == p.agencia && conta.NumeroConta == p.conta && conta.DigitoConta == p.digitoConta &&
           t.Cedente->TipoInscricao == inscricao(p.inscricaoCedente) && t.SeuNumero == p.seuNumero &&
           t.NossoNumero == p.nossoNumero && t.Sacado->Nome == p.nomeSacado && centavos(t.ValorDocumento) == p.valor &&
           centavos(t.ValorDespesaCobranca) == p.despesa && centavos(t.ValorIOF) == p.iof &&
           centavos(t.ValorAbatimento) == p.abatimento && centavos(t.ValorDesconto) == p.desconto &&
           centavos(t.ValorMoraJuros) == p.mora && centavos(t.ValorOutrosCreditos) == p.outrosCreditos &&
           t.DataCredito == p.credito &&
           (cnab240 ? t.Sacado->NumeroCPFCGC == p.cpfSacado && t.MotivoRejeicaoComando == p.motivo &&
                          t.DataVencimento == p.vencimento && centavos(t.ValorOutrasDespesas) == p.outrasDespesas &&
                          t.Sacado->TipoInscricao == inscricao(p.inscricaoSacado)
                    : t.Carteira == p.carteira && t.Cedente->CodigoCedente == p.conta);
}

// The titles of a side, title(i) the i-th, against the plain records.
template <class Titulo>
bool mesmos(int quantos, Titulo titulo, const std::vector<TituloBruto> &piso, bool cnab240, QString &diferenca)
{
    if (quantos != int(piso.size())) {
        diferenca = QStringLiteral("%1 titles against %2").arg(quantos).arg(piso.size());
        return false;
    }
    for (int i = 0; i < quantos; ++i)
        if (!igual(titulo(i), piso[size_t(i)], cnab240)) {
            diferenca = QStringLiteral("title %1 (nosso número %2 against %3)")
                            .arg(i + 1)
                            .arg(titulo(i).NossoNumero, piso[size_t(i)].nossoNumero);
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(argc, argv);
    const int titulos = o.small ? 2000 : 100000;
    QTemporaryDir dir;
    const struct {
        const char *nome;
        QByteArray dados;
        bool cnab240;
    } arquivos[] = {{"return CNAB 400 (341)", itau(titulos), false}, {"return CNAB 240 (104)", caixa240(titulos), true}};
    int status = 0;
    for (const auto &a : arquivos) {
        const QString caminho = dir.filePath(QStringLiteral("retorno.ret"));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(a.dados) != a.dados.size())
            qFatal("return file not written");
        f.close();
        const auto piso = [&] {
            return a.cnab240 ? pisoCaixa240(caminho, brutoCaixa240) : pisoItau(caminho, brutoItau);
        };
        const auto pisoTitulos = [&] {
            return a.cnab240 ? pisoCaixa240(caminho, tituloCaixa240) : pisoItau(caminho, tituloItau);
        };
        const QString nome = QStringLiteral("%1, %2 titles").arg(a.nome).arg(titulos);
        {  // one untimed read of each first: the same titles, and the memory as every timed run finds it
            TgbCobranca c;
            c.NomeArquivo = caminho;
            const std::vector<TituloBruto> brutos = piso();
            const auto lidos = pisoTitulos();
            QString diferenca;
            const bool lido = c.LerRetorno();
            if (!lido || c.Titulos.Count() != titulos ||
                !mesmos(c.Titulos.Count(), [&](int i) -> const TgbTitulo & { return *c.Titulos.Items(i); }, brutos,
                        a.cnab240, diferenca) ||
                !mesmos(int(lidos.size()), [&](int i) -> const TgbTitulo & { return *lidos[size_t(i)]; }, brutos,
                        a.cnab240, diferenca)) {
                std::printf("%s: the file set and the floor differ: %s\n", qPrintable(nome), qPrintable(diferenca));
                status = 1;
                continue;
            }
        }
        // Each side starts from a trimmed heap and frees what it read outside the clock.
        std::vector<double> job, floor, floorTitulos;
        for (int r = 0; r < o.runs; ++r) {
            {
                std::vector<TituloBruto> lidos;
                malloc_trim(0);
                floor.push_back(bench::seconds([&] { lidos = piso(); }));
                if (int(lidos.size()) != titulos)
                    status = 1;
            }
            {
                std::vector<std::unique_ptr<TgbTitulo>> lidos;
                malloc_trim(0);
                floorTitulos.push_back(bench::seconds([&] { lidos = pisoTitulos(); }));
                if (int(lidos.size()) != titulos)
                    status = 1;
            }
            TgbCobranca c;
            c.NomeArquivo = caminho;
            malloc_trim(0);
            job.push_back(bench::seconds([&] {
                if (!c.LerRetorno() || c.Titulos.Count() != titulos)
                    qFatal("return file not read");
            }));
        }
        const double j = bench::median(job);
        bench::report(nome, bench::Pair{j, bench::median(floor)},
                      QStringLiteral("raw read of the file and its fields"), 1.5);
        // The same job against the same raw reading into the file set's own titles: what the
        // reader adds over the slip model's cost.
        bench::report(nome + QStringLiteral(" (reader)"), bench::Pair{j, bench::median(floorTitulos)},
                      QStringLiteral("raw read of the file into its titles"), 1.5);
    }
    return status;
}
