#include "Classes/GBBoleto/gbCobArquivo.h"

#include "db/DatabaseError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gbcob {

QString Centavos(Currency valor, int n)
{
    // Four decimals first, as the amount is kept, then whole cents.
    const qint64 decimos = std::llround(valor * 10000.0);
    const qint64 centavos = (decimos + (decimos < 0 ? -50 : 50)) / 100;
    const QString texto = QString::number(centavos);
    if (centavos < 0 || texto.size() > n)
        throw Exception(QStringLiteral("O valor %1 não cabe nas %2 posições do arquivo")
                            .arg(QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')))
                            .arg(n));
    return texto.rightJustified(n, QLatin1Char('0'));
}

QString Data6(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
}

QString Data8(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

QString Inscricao400(TTipoInscricao tipo)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("01");
    case tiPessoaJuridica: return QStringLiteral("02");
    default: return QStringLiteral("03");
    }
}

QString EnderecoLinha(const TgbEndereco &e) { return e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento; }

QString CepLinha(const TgbEndereco &e) { return Formatar(e.CEP, 8, true, QLatin1Char('0')); }

// ---- lines --------------------------------------------------------------------------------------

LinhaCnab &LinhaCnab::operator()(int inicio, int fim, const QString &texto)
{
    if (inicio != m_texto.size() + 1 || texto.size() != fim - inicio + 1)
        throw Exception(QStringLiteral("Leiaute de arquivo inválido: campo %1-%2 com \"%3\" após a posição %4")
                            .arg(inicio)
                            .arg(fim)
                            .arg(texto)
                            .arg(m_texto.size()));
    m_texto += texto;
    return *this;
}

QString LinhaCnab::Texto() const
{
    if (m_texto.size() != m_tamanho)
        throw Exception(QStringLiteral("Leiaute de arquivo inválido: linha de %1 posições em vez de %2")
                            .arg(m_texto.size())
                            .arg(m_tamanho));
    return m_texto;
}

void LeituraCnab::Erro(const QString &mensagem) const
{
    throw Exception(QStringLiteral("Linha %1 do arquivo retorno: %2").arg(m_numero).arg(mensagem));
}

void LeituraCnab::ErroInteiro(int inicio, int fim) const
{
    Erro(QStringLiteral("'%1' (posições %2 a %3) não é um valor inteiro válido").arg(Bruto(inicio, fim)).arg(inicio).arg(fim));
}

QDate LeituraCnab::Data(int inicio, int fim) const
{
    const QLatin1StringView campo = Bruto(inicio, fim);
    // Banks leave the dates of what did not happen (no credit yet) as zeros or blanks.
    if (campo.trimmed().isEmpty() || std::all_of(campo.begin(), campo.end(), [](char c) { return c == '0'; }))
        return QDate();
    const int dia = int(Inteiro(inicio, inicio + 1));
    const int mes = int(Inteiro(inicio + 2, inicio + 3));
    int ano = int(Inteiro(inicio + 4, fim));
    if (fim - inicio + 1 == 6)
        ano += ano > 69 ? 1900 : 2000;
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        Erro(QStringLiteral("'%1' (posições %2 a %3) não é uma data válida").arg(campo).arg(inicio).arg(fim));
    return data;
}

void ArquivoRetorno::ConferirTamanhos() const
{
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).size() != tamanho)
            Linha(i).Erro(
                QStringLiteral("a linha tem %1 posições em vez de %2").arg(linhas.at(i).size()).arg(tamanho));
}

void ResultadoRetorno::Aplicar(TgbCobranca &ACobranca, TLayoutArquivo layout)
{
    ACobranca.Titulos.Substituir(std::move(titulos));
    ACobranca.RegistrosIgnorados = ignorados;
    ACobranca.DataArquivo = dataArquivo;
    ACobranca.NumeroArquivo = numeroArquivo;
    ACobranca.LayoutArquivo = layout;
}

// ---- CNAB 400 frame -----------------------------------------------------------------------------

bool GerarRemessa400(TgbCobranca &ACobranca, QStringList &Remessa, const std::function<QString()> &cabecalho,
                     const std::function<QString(const TgbTitulo &, int)> &detalhe)
{
    Remessa.clear();
    if (ACobranca.Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    Remessa.reserve(ACobranca.Titulos.Count() + 2);
    Remessa << cabecalho();
    for (int i = 0; i < ACobranca.Titulos.Count(); ++i)
        Remessa << detalhe(*ACobranca.Titulos.Items(i), i + 2);
    Remessa << LinhaCnab(400)(1, 1, QStringLiteral("9"))(2, 394, QString(393, QLatin1Char(' ')))(
                   395, 400, Z(QString::number(ACobranca.Titulos.Count() + 2), 6))
                   .Texto();
    return true;
}

void LerRetorno400(const TgbLinhasRetorno &Retorno, ResultadoRetorno &resultado,
                   const std::function<void(TgbTitulo &)> &inicial,
                   const std::function<void(const LeituraCnab &, TgbTitulo &)> &detalhe)
{
    const ArquivoRetorno arquivo{Retorno, 400};
    arquivo.ConferirTamanhos();
    const int n = int(Retorno.size());
    if (n < 2)
        arquivo.Linha(0).Erro(QStringLiteral("o arquivo não tem o registro trailer"));
    const LeituraCnab trailer = arquivo.Linha(n - 1);
    if (trailer.Caractere(1) != QLatin1Char('9'))
        trailer.Erro(QStringLiteral("o último registro do arquivo não é o trailer (tipo 9)"));
    const qint64 sequencia = trailer.Inteiro(395, 400);
    if (sequencia != n)
        trailer.Erro(QStringLiteral("o trailer tem o número de registro %1, mas o arquivo tem %2 registros")
                         .arg(sequencia)
                         .arg(n));
    resultado.titulos.reserve(size_t(n));
    for (int i = 1; i < n - 1; ++i) {
        const LeituraCnab linha = arquivo.Linha(i);
        const QChar tipo = linha.Caractere(1);
        if (tipo == QLatin1Char('1')) {
            auto titulo = std::make_unique<TgbTitulo>();
            inicial(*titulo);
            detalhe(linha, *titulo);
            resultado.titulos.push_back(std::move(titulo));
        } else if (tipo >= QLatin1Char('2') && tipo <= QLatin1Char('8')) {
            resultado.ignorados << QStringLiteral("Linha %1: registro tipo %2 não lido").arg(i + 1).arg(tipo);
        } else {
            linha.Erro(QStringLiteral("tipo de registro \"%1\" desconhecido").arg(tipo));
        }
    }
}

void CedentesRetorno::Ler(const LeituraCnab &linha, TgbTitulo &t, const std::function<void(TgbCedente &)> &preencher)
{
    const QLatin1StringView chave = linha.Bruto(m_inicio, m_fim);
    if (!m_parte.Criada() || chave != m_chave) {
        m_parte = TgbParte<TgbCedente>();
        preencher(*m_parte);
        m_chave = chave;
    }
    t.Cedente.Compartilhar(m_parte);
}

QString CodigoComando(const TgbTitulo &ATitulo, const QHash<int, QString> &tabela)
{
    const auto codigo = tabela.constFind(int(ATitulo.TipoOcorrencia));
    if (codigo == tabela.constEnd())
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(ATitulo.NossoNumero, ATitulo.SeuNumero));
    return *codigo;
}

QDateTime DataArquivo400(const LeituraCnab &cabecalho, int inicio)
{
    const QDate data = cabecalho.Data(inicio, inicio + 5);
    return data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
}

}  // namespace gbcob

// ---- the file set -------------------------------------------------------------------------------

namespace {

const QString kSemModuloArquivo =
    QStringLiteral("Processamento de arquivos remessa / retorno para o banco %s não está disponível");

void gravarLinhas(const QString &nome, const QStringList &linhas)
{
    // Written aside and moved in place: a failed write leaves an existing file as it was.
    QSaveFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, arquivo.errorString()));
    QByteArray dados;
    dados.reserve(linhas.isEmpty() ? 0 : qsizetype(linhas.size()) * (linhas.first().size() + 2));
    for (const QString &linha : linhas) {
        dados += linha.toLatin1();
        dados += "\r\n";
    }
    if (arquivo.write(dados) != dados.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, arquivo.errorString()));
}

// A return file's bytes, read once, and its lines as views of them: no line is copied or decoded.
// The lines are valid while the bytes live; a reader that keeps a line's text makes a copy of it.
struct LinhasArquivo {
    QByteArray bytes;
    TgbLinhasRetorno linhas;
};

void lerLinhas(const QString &nome, LinhasArquivo &arquivo)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, f.errorString()));
    QByteArray &bytes = arquivo.bytes;
    bytes.resize(qsizetype(f.size()));
    qsizetype lidos = 0;
    while (lidos < bytes.size()) {
        const qint64 n = f.read(bytes.data() + lidos, bytes.size() - lidos);
        if (n < 0)
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, f.errorString()));
        if (n == 0)
            break;
        lidos += qsizetype(n);
    }
    bytes.truncate(lidos);
    TgbLinhasRetorno &linhas = arquivo.linhas;
    linhas.reserve(bytes.size() / 240 + 1);
    const char *p = bytes.constData(), *fimTexto = p + bytes.size();
    while (p < fimTexto) {
        const char *quebra = static_cast<const char *>(std::memchr(p, '\n', size_t(fimTexto - p)));
        const char *fim = quebra ? quebra : fimTexto;
        if (fim > p && fim[-1] == '\r')
            --fim;
        linhas << QLatin1StringView(p, fim - p);
        p = quebra ? quebra + 1 : fimTexto;
    }
    // The last line break and an end-of-file mark make no line of their own.
    while (!linhas.isEmpty() && (linhas.last().isEmpty() || linhas.last() == QLatin1String("\x1a")))
        linhas.removeLast();
}

}  // namespace

bool TgbCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    const auto modulo = TgbBanco::Modulo(Titulos.Items(0)->Cedente->ContaBancaria->Banco.Codigo(), kSemModuloArquivo);
    QStringList linhas;
    if (!modulo->GerarRemessa(*this, linhas))
        return false;
    gravarLinhas(NomeArquivo, linhas);
    return true;
}

bool TgbCobranca::LerRetorno()
{
    Titulos.Clear();
    RegistrosIgnorados.clear();
    if (!QFileInfo::exists(NomeArquivo))
        throw Exception(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    LinhasArquivo arquivo;
    lerLinhas(NomeArquivo, arquivo);
    const TgbLinhasRetorno &linhas = arquivo.linhas;
    if (linhas.size() <= 2)
        return false;
    const QLatin1StringView primeira = linhas.first();
    QString banco;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (primeira.at(142) != QLatin1Char('2'))
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        banco = QString(primeira.left(3));
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw Exception(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        banco = QString(primeira.mid(76, 3));
    } else {
        LayoutArquivo = laOutro;
        throw Exception(NomeArquivo +
                        QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;
    return TgbBanco::Modulo(banco, kSemModuloArquivo)->LerRetorno(*this, linhas);
}
