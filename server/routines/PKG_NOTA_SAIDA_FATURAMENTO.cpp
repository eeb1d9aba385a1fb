// The invoice generation of a load list: NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO (one outgoing note per
// order with its items, totals, NF-e row and receivable titles; the orders invoiced and the load
// list "F"), GERA_NOTA_MARCHANT (the notes of a meat trader's distribution to its clients),
// FATURAMENTO_ANTECIPADO (a container load list linked to an invoice issued before),
// NOVRA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL (the slips' typeable lines onto their titles),
// NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO (the MDF-e record of the load list) and the text
// functions NOVRA.POS, NOVRA.SO_CARACTER and NOVRA_VEN.CONCATENA_ROMANEIO.
#include "oracle/Registry.h"
#include "oracle/Session.h"
#include "routines/ChaveAcesso.h"
#include "routines/ImpostosItem.h"
#include "routines/ParcelasCondicao.h"
#include "routines/Travas.h"
#include "sys/FormatSettings.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

using namespace oracle;

namespace {

// Database rounding: halves away from zero.
double round2(double v) { return std::round(v * 100.0) / 100.0; }
QString numero(double v) { return QString::number(v, 'g', 15); }

double diaDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return std::floor(sys::dateTimeToDays(v.toDateTime()));
    if (v.typeId() == QMetaType::QDate)
        return std::floor(sys::dateTimeToDays(QDateTime(v.toDate(), QTime(0, 0))));
    return std::floor(v.toDouble());
}

QVariantMap linha(Session &s, const QString &sql, const QVariantMap &binds)
{
    const db::ExecResult r = s.exec(sql, binds);
    QVariantMap m;
    if (r.result.rows.empty())
        return m;
    for (int i = 0; i < int(r.result.columns.size()); ++i)
        m.insert(r.result.columns[size_t(i)].name.toUpper(), r.result.rows[0][size_t(i)]);
    return m;
}

std::vector<QVariantMap> linhas(Session &s, const QString &sql, const QVariantMap &binds)
{
    const db::ExecResult r = s.exec(sql, binds);
    std::vector<QVariantMap> lista;
    lista.reserve(r.result.rows.size());
    for (const auto &row : r.result.rows) {
        QVariantMap m;
        for (int i = 0; i < int(r.result.columns.size()); ++i)
            m.insert(r.result.columns[size_t(i)].name.toUpper(), row[size_t(i)]);
        lista.push_back(std::move(m));
    }
    return lista;
}

// Rows of a result read by column name, the names matched once for the whole result.
class Tabela {
public:
    explicit Tabela(db::ExecResult r) : m_r(std::move(r))
    {
        for (int i = 0; i < int(m_r.result.columns.size()); ++i)
            m_coluna.insert(m_r.result.columns[size_t(i)].name.toUpper(), i);
    }
    size_t size() const { return m_r.result.rows.size(); }
    QVariant value(size_t linha, const QString &coluna) const
    {
        const auto it = m_coluna.constFind(coluna);
        return it == m_coluna.constEnd() ? QVariant() : m_r.result.rows[linha][size_t(*it)];
    }

private:
    db::ExecResult m_r;
    QHash<QString, int> m_coluna;
};

// One row of a Tabela, read as a QVariantMap is.
struct LinhaDe {
    const Tabela &t;
    size_t i;
    QVariant value(const QString &coluna) const { return t.value(i, coluna); }
};

// Rows of one statement written many at a time: a statement of many rows costs little more than
// a statement of one. `linha` is the part repeated per row (its binds are numbered per row),
// joined by `separador`; the binds of `cabeca` and `cauda` are the same for every row. Rows wait
// until the batch is full or flushed: whatever reads the table flushes it first. The full
// statements of a flush go as one batch of the session (on PostgreSQL a hundred lists per round
// trip, each round trip otherwise waits on the server once per statement).
class Lote {
public:
    static constexpr int kLinhas = 32;
    static constexpr int kComandos = 100;

    Lote(const char *cabeca, const char *linha, const char *cauda, const QStringList &nomesLinha, const QStringList &nomesFixos = {},
         std::vector<QVariant> fixos = {}, const char *separador = ", ")
        : m_cabeca(QString::fromLatin1(cabeca)), m_linha(QString::fromLatin1(linha)), m_cauda(QString::fromLatin1(cauda)),
          m_separador(QString::fromLatin1(separador)),
          m_nomesLinha(nomesLinha), m_nomesFixos(nomesFixos), m_valores(std::move(fixos))
    {
        m_fixos = m_valores.size();
    }

    void add(Session &s, std::initializer_list<QVariant> linha) { add(s, linha.begin(), linha.end()); }
    void add(Session &s, const std::vector<QVariant> &linha) { add(s, linha.data(), linha.data() + linha.size()); }
    void add(Session &s, const QVariant *de, const QVariant *ate)
    {
        m_valores.insert(m_valores.end(), de, ate);
        m_valores.resize(m_fixos + size_t(++m_pendentes * m_nomesLinha.size()));
        if (m_pendentes == kLinhas * kComandos)
            flush(s);
    }

    void flush(Session &s)
    {
        if (m_pendentes == 0)
            return;
        const int pendentes = m_pendentes;
        m_pendentes = 0;  // a failing run leaves nothing pending either
        struct Limpa {
            Lote &l;
            ~Limpa() { l.m_valores.resize(l.m_fixos); }
        } limpa{*this};
        const int cheios = pendentes / kLinhas, resto = pendentes % kLinhas;
        if (cheios > 0) {
            std::vector<std::vector<QVariant>> listas;
            listas.reserve(size_t(cheios));
            for (int c = 0; c < cheios; ++c)
                listas.push_back(fatia(c * kLinhas, kLinhas));
            comando(s, kLinhas).runBatch(listas);
        }
        if (resto > 0)
            comando(s, resto).run(fatia(cheios * kLinhas, resto));
    }

private:
    // The fixed values and `linhas` pending rows from `primeira` on, in the statement's order.
    std::vector<QVariant> fatia(int primeira, int linhas) const
    {
        const size_t porLinha = size_t(m_nomesLinha.size());
        std::vector<QVariant> v(m_valores.begin(), m_valores.begin() + qsizetype(m_fixos));
        const auto de = m_valores.begin() + qsizetype(m_fixos + size_t(primeira) * porLinha);
        v.insert(v.end(), de, de + qsizetype(size_t(linhas) * porLinha));
        return v;
    }

    Command &comando(Session &s, int linhas)
    {
        std::unique_ptr<Command> &c = m_comandos[linhas];
        if (!c) {
            // The text of so many rows is the same on every call: made once per statement and size.
            struct Texto {
                QString sql;
                QStringList nomes;
            };
            thread_local QHash<QString, Texto> textos;
            const QString chave = QString::number(linhas) + QChar(1) + m_cabeca + QChar(1) + m_linha + QChar(1) + m_separador + QChar(1) + m_cauda;
            auto t = textos.find(chave);
            if (t == textos.end()) {
                static const QRegularExpression bind(QStringLiteral(":([A-Za-z]\\w*)"));
                Texto novo{m_cabeca, m_nomesFixos};
                for (int i = 0; i < linhas; ++i) {
                    const QString sufixo = QStringLiteral("_%1").arg(i);
                    if (i)
                        novo.sql += m_separador;
                    novo.sql += QString(m_linha).replace(bind, QStringLiteral(":\\1") + sufixo);
                    for (const QString &n : m_nomesLinha)
                        novo.nomes << n + sufixo;
                }
                novo.sql += m_cauda;
                if (textos.size() >= 512)
                    textos.clear();
                t = textos.insert(chave, std::move(novo));
            }
            c = std::make_unique<Command>(s, t->sql, t->nomes);
        }
        return *c;
    }

    QString m_cabeca, m_linha, m_cauda, m_separador;
    QStringList m_nomesLinha, m_nomesFixos;
    std::vector<QVariant> m_valores;  // the fixed values, then the pending rows'
    size_t m_fixos = 0;
    int m_pendentes = 0;
    std::map<int, std::unique_ptr<Command>> m_comandos;  // by rows
};

// The NF-e item row with every tax value the item's computation gives.
struct SqlItemNota {
    QByteArray cabeca, linha;
    QStringList nomes;
};
const SqlItemNota &sqlItemNota()
{
    static const SqlItemNota sql = [] {
        SqlItemNota q;
        q.cabeca = "INSERT INTO NOVRA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, CFOP, "
                   "  UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_DESCONTO, ID_ITEM_SAIDA_PRODUTO, VALOR_FRETE";
        q.linha = "(:itemnfe, :nfe, :n, :cod, :desc, :cfop, :un, :q, :vu, :vt, :vdesc, :item, :frete";
        q.nomes = QStringList{"itemnfe", "nfe", "n", "cod", "desc", "cfop", "un", "q", "vu", "vt", "vdesc", "item", "frete"};
        int i = 0;
        for (const char *coluna : server::colunasImpostos()) {
            q.cabeca += QByteArray(", ") + coluna;
            q.linha += ", :imp" + QByteArray::number(i);
            q.nomes << QStringLiteral("imp%1").arg(i++);
        }
        q.cabeca += ") VALUES ";
        q.linha += ")";
        return q;
    }();
    return sql;
}

// Keys of one billing call: each sequence value opens a block of keys as wide as its step (the
// sequences step by 1,000). What a call needs is reserved at once, in one write of the sequences;
// the blocks need not follow each other (another workstation may take the values between them).
class Chaves {
public:
    void reserva(Session &s, const std::vector<std::pair<const char *, int>> &quantos)
    {
        std::vector<std::pair<QString, int>> passos;
        std::vector<const char *> nomes;
        for (const auto &[sequencia, n] : quantos) {
            const int faltam = n - livres(QLatin1String(sequencia));
            if (faltam <= 0)
                continue;
            passos.emplace_back(QLatin1String(sequencia), (faltam + 999) / 1000);
            nomes.push_back(sequencia);
        }
        if (passos.empty())
            return;
        const std::vector<Session::Steps> v = s.nextVals(passos);
        for (size_t i = 0; i < v.size(); ++i)
            guarda(QLatin1String(nomes[i]), v[i]);
    }

    double proxima(Session &s, const char *sequencia)
    {
        std::deque<Bloco> &blocos = m_blocos[QLatin1String(sequencia)];
        while (!blocos.empty() && blocos.front().usados >= blocos.front().tamanho)
            blocos.pop_front();
        if (blocos.empty())
            guarda(QLatin1String(sequencia), s.nextVals({{QLatin1String(sequencia), 1}}).front());
        Bloco &b = blocos.front();
        return b.inicio + double(b.usados++);
    }

    // What every note of the call reads alike, read once: the nature's description, the species'
    // fine, interest and account, the condition's instalments, and the series' last numbers (kept
    // up to date as notes are written, so the next number is what a fresh query would give).
    QHash<double, QString> naturezas;
    QHash<QString, QVariantMap> especies;
    QHash<QString, std::vector<routines::ParcelaCondicao>> parcelas;
    QHash<QString, double> maiorNumero;
    QHash<double, double> sequenciaNota;
    // The highest number each company's notes of the call took: the form number goes past it.
    QHash<double, double> numeroUsado;
    // Product codes as the NF-e items write them.
    QHash<double, QString> codigos;
    // What each company puts in its notes' access keys.
    QHash<double, server::EmitenteChave> emitentes;

    // The statements every note runs, prepared on first use.
    Command &comando(Session &s, std::unique_ptr<Command> &c, const char *sql, const QStringList &nomes)
    {
        if (!c)
            c = std::make_unique<Command>(s, QString::fromLatin1(sql), nomes);
        return *c;
    }
    std::unique_ptr<Command> reservado;

    // The rows every note writes, in batches (see Lote). A client not found gets no NF-e row.
    Lote notaFiscal{"INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                    "  ESPECIE, TIPO_DOCUMENTO, ORIGEM, SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, CODIGO_CLIENTE_DEST, NOME_DEST, "
                    "  SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA_ENTRADA, VALOR_TOTAL, VALOR_PRODUTOS, PESO_BRUTO, PESO_LIQUIDO, "
                    "  NATUREZA_OPERACAO, MODALIDADE_FRETE, DATA_CRIACAO, USUARIO_CRIACAO, CHAVE_ACESSO, VALOR_FRETE, VALOR_DESCONTO) ",
                    "SELECT :nfe, 'D', 1, :e, :num, :serie, :esp, 1, 'F', :nota, C.ID_ENTIDADE, C.ID_ENTIDADE, C.RAZAO_SOCIAL, "
                    "  :transp, :d, :d, :total, :produtos, :bruto, :peso, :natureza, :modalidade, SYSDATE, :u, :chave, :frete, :vdesc "
                    "  FROM NOVRA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente",
                    "",
                    {"nfe", "e", "num", "serie", "esp", "nota", "transp", "d", "total", "produtos", "bruto", "peso", "natureza", "modalidade", "u",
                     "cliente", "chave", "frete", "vdesc"},
                    {},
                    {},
                    " UNION ALL "};
    Lote notaSaida{"INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, "
                   "  SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, ORIGEM, SITUACAO, DATA_EMISSAO, "
                   "  DATA_SAIDA, VALOR_TOTAL, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
                   "  CODIGO_REPRESENTANTE, CODIGO_NATUREZA_OPERACAO, CFOP, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, PLACA_VEICULO, UF_PLACA, "
                   "  QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, TOTAL_PRODUTOS, FRETE, OBSERVACOES, "
                   "  OBSERVACOES_CORPO, NOTA_MARCHANT, USUARIO_CRIACAO, DATA_CRIACAO) VALUES ",
                   "(:nota, :nfe, :num, :serie, :esp, :e, :r, :p, :cliente, :transp, 'A', 'G', :d, :d, :total, :cat, :cond, :ec, "
                   "  :rep, :nat, :cfop, :modalidade, :tf, :placa, :uf, :vol, 'CAIXAS', :peso, :bruto, :produtos, :frete, :obs, :obs, "
                   "  :marchant, :u, SYSDATE)",
                   "",
                   {"nota", "nfe", "num", "serie", "esp", "e", "r", "p", "cliente", "transp", "d", "total", "cat", "cond", "ec", "rep", "nat", "cfop",
                    "modalidade", "tf", "placa", "uf", "vol", "peso", "bruto", "produtos", "frete", "obs", "marchant", "u"}};
    Lote itemSaida{"INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
                   "  QUANTIDADE, PESO, SEQUENCIAL_ITEM_PEDIDO, NUMERO_ITEM, UNIDADE, QUANTIDADE_EMBALAGEM, PESO_BRUTO, VALOR_UNITARIO, "
                   "  VALOR_TOTAL, CFOP, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO, ALIQUOTA_IPI, VALOR_IPI, DESCONTO, "
                   "  MODALIDADE_BC, MODALIDADE_BC_ST, ALIQUOTA_REDUCAO_ICMS_ST, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST) VALUES ",
                   "(:item, :nota, :prod, :q, :peso, :ip, :n, :un, :vol, :bruto, :vu, :vt, :cfop, :cst, :aicms, :ared, :aipi, :vipi, :desc, "
                   " :mbc, :mbcst, :redst, :bcst, :aliqst, :vst)", "",
                   {"item", "nota", "prod", "q", "peso", "ip", "n", "un", "vol", "bruto", "vu", "vt", "cfop", "cst", "aicms", "ared", "aipi", "vipi",
                    "desc", "mbc", "mbcst", "redst", "bcst", "aliqst", "vst"}};
    // What each item is taxed by, read once a call.
    server::CacheImpostos impostos;
    Lote itemNota{sqlItemNota().cabeca.constData(), sqlItemNota().linha.constData(), "", sqlItemNota().nomes};
    Lote titulo{"INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                "  ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, NUMERO_TITULO, "
                "  DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, "
                "  USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, MANUAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES ",
                "(:t, :e, :e, :ec, :b, :cc, :cl, :r, :n, :d, :v, :v, :valor, :multa, :mora, 'A', :u, SYSDATE, 'F', 0, :et, :emp)", "",
                {"t", "e", "ec", "b", "cc", "cl", "r", "n", "d", "v", "valor", "multa", "mora", "u", "et", "emp"}};
    // The note's tax lines by tax type, taxation kind and rate.
    Lote tributacao{"INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, "
                    "  TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES ",
                    "(:id, :nota, :nat, :tipo, :trib, :base, :aliq, :imposto)", "", {"id", "nota", "nat", "tipo", "trib", "base", "aliq", "imposto"}};
    Lote relacao{"INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES ",
                 "(:t, :n, :p, 0)", "", {"t", "n", "p"}};

    void flush(Session &s)
    {
        for (Lote *l : {&notaFiscal, &notaSaida, &itemSaida, &itemNota, &tributacao, &titulo, &relacao})
            l->flush(s);
    }

private:
    struct Bloco {
        double inicio = 0;
        int usados = 0;
        int tamanho = 0;
    };
    int livres(const QString &sequencia) const
    {
        int n = 0;
        for (const Bloco &b : m_blocos.value(sequencia))
            n += b.tamanho - b.usados;
        return n;
    }
    void guarda(const QString &sequencia, const Session::Steps &passos)
    {
        std::deque<Bloco> &blocos = m_blocos[sequencia];
        for (const double inicio : passos.values)
            blocos.push_back(Bloco{inicio, 0, std::max(1, int(passos.increment))});
    }
    QHash<QString, std::deque<Bloco>> m_blocos;
};

QString chave(const QVariant &a, const QVariant &b = QVariant()) { return a.toString() + QLatin1Char('|') + b.toString(); }

// One line of a note: the order item it bills, its quantity and weights, and the order item's
// discount (percent of the price).
struct ItemNota {
    QVariant itemPedido, produto, codigoProduto, descricao, unidade;
    double quantidade = 0, peso = 0, pesoBruto = 0, volumes = 0, valorUnitario = 0, desconto = 0;
};

struct Cabecalho {
    double empresa = 0, romaneio = 0, pedido = 0, cliente = 0, dia = 0;
    QVariant categoria, condicao, especieCobranca, representante, transportadora, placa, ufPlaca, modalidade, tipoFrete, observacao;
    QVariant numeroReservado;
    QString serie, especie, cfop;
    double natureza = 0, frete = 0;
    bool marchant = false;
};

// The next number of the company's series: past the highest note of that series and species and
// past the company's last form number.
double proximoNumero(Session &s, Chaves &chaves, const Cabecalho &c)
{
    const QString serie = chave(c.empresa, c.serie) + QLatin1Char('|') + c.especie;
    const auto m = chaves.maiorNumero.constFind(serie);
    const auto q = chaves.sequenciaNota.constFind(c.empresa);
    if (m != chaves.maiorNumero.constEnd() && q != chaves.sequenciaNota.constEnd())
        return std::max(*m, *q) + 1;
    chaves.notaSaida.flush(s);
    const QVariantMap b{{QStringLiteral("e"), c.empresa}, {QStringLiteral("s"), c.serie}, {QStringLiteral("p"), c.especie}};
    const double maior = s.scalar(QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) FROM NOVRA_MAT.NOTA_SAIDA "
                                                 "WHERE CODIGO_EMPRESA = :e AND SERIE = :s AND ESPECIE = :p"),
                                  b)
                             .toDouble();
    const double sequencia =
        s.scalar(QStringLiteral("SELECT NVL(MAX(SEQUENCIA_NOTA), 0) FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e"), b).toDouble();
    chaves.maiorNumero.insert(serie, maior);
    chaves.sequenciaNota.insert(c.empresa, sequencia);
    return std::max(maior, sequencia) + 1;
}

// The number reserved on the order when no note of the series has it yet; else the next one.
double numeroDaNota(Session &s, Chaves &chaves, const Cabecalho &c)
{
    if (!c.numeroReservado.isNull() && c.numeroReservado.toDouble() > 0) {
        chaves.notaSaida.flush(s);
        const int usado = chaves
                              .comando(s, chaves.reservado,
                                       "SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :e AND SERIE = :s "
                                       "AND ESPECIE = :p AND NOTA_SAIDA = :n",
                                       {QStringLiteral("e"), QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("n")})
                              .scalar({c.empresa, c.serie, c.especie, c.numeroReservado.toDouble()})
                              .toInt();
        if (usado == 0)
            return c.numeroReservado.toDouble();
    }
    return proximoNumero(s, chaves, c);
}

// The condition's instalments, read once a call; none: one title due on the billing date.
const std::vector<routines::ParcelaCondicao> &parcelasDe(Session &s, Chaves &chaves, const QVariant &condicao)
{
    auto pc = chaves.parcelas.find(chave(condicao));
    if (pc != chaves.parcelas.end())
        return *pc;
    return *chaves.parcelas.insert(chave(condicao), routines::parcelasCondicao(s, condicao));
}

// The note's values. Each item is worth its quantity at the net price (the price less the
// discount percent), as the note's editor values it; the NF-e item keeps the gross value
// (quantity times price) with the discount beside it, as the document's rules ask. The product
// total is the net one, the NF-e's the gross one; the total is products plus the freight charged.
struct Totais {
    std::vector<double> itens, brutos, descontos;
    double produtos = 0, produtosBrutos = 0, descontoTotal = 0, total = 0;
};

Totais totais(const Cabecalho &c, const std::vector<ItemNota> &itens)
{
    Totais t;
    t.itens.reserve(itens.size());
    t.brutos.reserve(itens.size());
    t.descontos.reserve(itens.size());
    for (const ItemNota &i : itens) {
        const double bruto = round2(i.quantidade * i.valorUnitario);
        const double liquido = round2(i.quantidade * (i.valorUnitario - i.valorUnitario * i.desconto / 100.0));
        t.itens.push_back(liquido);
        t.brutos.push_back(bruto);
        t.descontos.push_back(round2(bruto - liquido));
        t.produtos += liquido;
        t.produtosBrutos += bruto;
        t.descontoTotal += t.descontos.back();
    }
    t.produtos = round2(t.produtos);
    t.produtosBrutos = round2(t.produtosBrutos);
    t.descontoTotal = round2(t.descontoTotal);
    t.total = round2(t.produtos + c.frete);
    return t;
}

// The note's freight shared over its items by their values (evenly when they have none); the
// last item takes the cents the shares leave, so the items add up to the note's freight.
std::vector<double> rateiaFrete(double frete, const Totais &t)
{
    std::vector<double> partes(t.itens.size(), 0.0);
    if (frete == 0 || partes.empty())
        return partes;
    double lancado = 0;
    for (size_t n = 0; n + 1 < partes.size(); ++n) {
        const double peso = t.produtos != 0 ? t.itens[n] / t.produtos : 1.0 / double(partes.size());
        partes[n] = round2(frete * peso);
        lancado += partes[n];
    }
    partes.back() = round2(frete - lancado);
    return partes;
}

QVariant valorOuNulo(double v) { return v == 0 ? QVariant() : QVariant(v); }

// How many titles a note of this total gets.
size_t quantosTitulos(Session &s, Chaves &chaves, const Cabecalho &c, double total)
{
    if (c.especieCobranca.isNull() || total <= 0)
        return 0;
    return parcelasDe(s, chaves, c.condicao).size();
}

// Receivable titles of a note by its order's payment condition; the last one takes the cents the
// shares leave, so the titles add up to the note.
void geraTitulos(Session &s, Chaves &chaves, const Cabecalho &c, double notaSaida, double numeroNota, double total)
{
    if (c.especieCobranca.isNull() || total <= 0)
        return;
    QVariantMap &especie = chaves.especies[chave(c.especieCobranca, c.empresa)];
    if (especie.isEmpty()) {
        especie = linha(s,
                        QStringLiteral("SELECT EC.MULTA, EC.PERCENTUAL_MORA_DIARIA, EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO, "
                                       "  (SELECT MIN(CE.SEQUENCIAL_CONTA_CORRENTE) FROM NOVRA_FIN.CONTA_CORRENTE_ESPECIE CE "
                                       "    WHERE CE.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA AND CE.CODIGO_EMPRESA = :e) CONTA "
                                       "  FROM NOVRA_FIN.ESPECIE_COBRANCA EC WHERE EC.ID_ESPECIE_COBRANCA = :i"),
                        {{QStringLiteral("i"), c.especieCobranca}, {QStringLiteral("e"), c.empresa}});
        if (!especie.value(QStringLiteral("CONTA")).isNull())
            especie.insert(QStringLiteral("BANCO"),
                           s.scalar(QStringLiteral("SELECT A.CODIGO_BANCO FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A "
                                                   "ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE C.SEQUENCIAL_CONTA_CORRENTE = :c"),
                                    {{QStringLiteral("c"), especie.value(QStringLiteral("CONTA"))}}));
        especie.insert(QStringLiteral("LIDA"), true);  // a species not found is not read again either
    }
    const QVariant conta = especie.value(QStringLiteral("CONTA")), banco = especie.value(QStringLiteral("BANCO"));
    const QVariant multa = especie.value(QStringLiteral("MULTA"));
    const double mora = especie.value(QStringLiteral("PERCENTUAL_MORA_DIARIA")).toDouble();
    const std::vector<routines::ParcelaCondicao> &lista = parcelasDe(s, chaves, c.condicao);
    const std::vector<double> valores = routines::valoresParcelas(lista, total);
    for (size_t i = 0; i < lista.size(); ++i) {
        const double valor = valores[i];
        const double titulo = chaves.proxima(s, "NOVRA_FIN.SQ_TITULO_RECEBER");
        chaves.titulo.add(s, {titulo, c.empresa, c.especieCobranca, banco, conta, c.cliente, c.representante,
                          numero(numeroNota) + QLatin1Char('-') + QString::number(i + 1), c.dia, c.dia + lista[i].dias, valor, multa,
                          round2(valor * mora / 100.0), s.userName(), especie.value(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")),
                          especie.value(QStringLiteral("CODIGO_EMPENHO"))});
        chaves.relacao.add(s, {titulo, notaSaida, c.pedido});
    }
}

// The company's last form number goes past the numbers the call's notes took.
void gravaSequencias(Session &s, const Chaves &chaves)
{
    for (auto it = chaves.numeroUsado.constBegin(); it != chaves.numeroUsado.constEnd(); ++it) {
        const QVariantMap e{{QStringLiteral("e"), it.key()}, {QStringLiteral("n"), it.value()}};
        if (s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :n WHERE CODIGO_EMPRESA = :e AND NVL(SEQUENCIA_NOTA, 0) < :n"), e)
                .rowsAffected
            == 0)
            s.exec(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) "
                                  "SELECT :e, :n FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e)"),
                   e);
    }
}

// The note's tax lines as its editor, prints and texts read them: the items' own ICMS by rate
// (tax type 1, taxation 1), the substituted ICMS (type 1, taxation 5) and the IPI (type 2), each
// summed over the items that carry it, under the note's nature of operation.
void gravaTributacao(Session &s, Chaves &chaves, double nota, double natureza, const std::vector<server::Impostos> &impostos)
{
    struct Linha {
        int tipo, tributacao;
        double aliquota, base, imposto;
    };
    std::vector<Linha> linhas;
    auto soma = [&linhas](int tipo, int tributacao, const server::Impostos &i, const char *aliquota, const char *base, const char *imposto) {
        if (i.numero(imposto) <= 0)
            return;
        for (Linha &l : linhas)
            if (l.tipo == tipo && l.tributacao == tributacao && l.aliquota == i.numero(aliquota)) {
                l.base += i.numero(base);
                l.imposto += i.numero(imposto);
                return;
            }
        linhas.push_back({tipo, tributacao, i.numero(aliquota), i.numero(base), i.numero(imposto)});
    };
    for (const server::Impostos &i : impostos) {
        soma(1, 1, i, "ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS");
        soma(1, 5, i, "ALIQUOTA_ICMS_ST", "BASE_ICMS_ST", "VALOR_ICMS_ST");
        soma(2, 1, i, "ALIQUOTA_IPI", "BASE_IPI", "VALOR_IPI");
    }
    for (const Linha &l : linhas)
        chaves.tributacao.add(s, {chaves.proxima(s, "NOVRA_FIS.SQ_TRIBUTACAO_SAIDA"), nota, natureza, l.tipo, l.tributacao, round2(l.base), l.aliquota,
                                  round2(l.imposto)});
}

// Writes one note with its NF-e row, items and titles; returns its key. The keys of its items go
// to `chavesItens` when given.
double gravaNota(Session &s, Chaves &chaves, const Cabecalho &c, const std::vector<ItemNota> &itens, std::vector<double> *chavesItens = nullptr)
{
    const double numeroNota = numeroDaNota(s, chaves, c);
    const double nota = chaves.proxima(s, "NOVRA_MAT.SQ_NOTA_SAIDA");
    const double nfe = chaves.proxima(s, "NOVRA_NFE.SQ_NOTA_FISCAL");
    double peso = 0, bruto = 0, volumes = 0;
    for (const ItemNota &i : itens) {
        peso += i.peso;
        bruto += i.pesoBruto;
        volumes += i.volumes;
    }
    Totais t = totais(c, itens);
    // Each item carries its share of the freight, which enters its tax bases.
    const std::vector<double> fretes = rateiaFrete(c.frete, t);
    // Each item's taxes; the substitution, its FCP and the IPI are charged on top of the goods.
    std::vector<server::Impostos> impostos;
    impostos.reserve(itens.size());
    double acrescimos = 0;
    for (size_t n = 0; n < itens.size(); ++n) {
        server::ValoresItem v;
        v.valor = t.brutos[n];
        v.desconto = t.descontos[n];
        v.quantidade = itens[n].quantidade;
        v.frete = fretes[n];
        impostos.push_back(server::calculaImpostos(server::regraImpostos(s, chaves.impostos, c.empresa, itens[n].produto, c.categoria, c.cliente), v));
        acrescimos += impostos.back().numero("VALOR_ICMS_ST") + impostos.back().numero("VALOR_FCP_ST") + impostos.back().numero("VALOR_IPI");
    }
    t.total = round2(t.total + acrescimos);
    auto nt = chaves.naturezas.find(c.natureza);
    if (nt == chaves.naturezas.end())
        nt = chaves.naturezas.insert(c.natureza, s.scalar(QStringLiteral("SELECT DESCRICAO FROM NOVRA_MAT.NATUREZA_OPERACAO "
                                                                          "WHERE CODIGO_NATUREZA_OPERACAO = :n AND TIPO_NATUREZA = 'S'"),
                                                           {{QStringLiteral("n"), c.natureza}})
                                                      .toString());
    const QString natureza = *nt;
    auto em = chaves.emitentes.find(c.empresa);
    if (em == chaves.emitentes.end())
        em = chaves.emitentes.insert(c.empresa, server::emitenteChave(s, c.empresa));
    const QString chaveNfe = server::chaveAcesso(em->codigoUf, sys::daysToDateTime(c.dia).date(), em->cnpj, 55, c.serie.toInt(),
                                                 qint64(numeroNota), 1, server::novoCodigoNumerico(qint64(numeroNota)));
    chaves.notaFiscal.add(s, {nfe, c.empresa, numeroNota, c.serie, c.especie, nota, c.transportadora, c.dia, t.total, t.produtosBrutos, bruto, peso,
              natureza.isEmpty() ? QVariant() : QVariant(natureza.toUpper()), c.modalidade, s.userName(), c.cliente,
              chaveNfe.isEmpty() ? QVariant() : QVariant(chaveNfe), c.frete, valorOuNulo(t.descontoTotal)});
    chaves.notaSaida.add(s, {nota, nfe, numeroNota, c.serie, c.especie, c.empresa, c.romaneio, c.pedido, c.cliente, c.transportadora, c.dia, t.total,
              c.categoria, c.condicao, c.especieCobranca, c.representante, c.natureza, c.cfop, c.modalidade, c.tipoFrete, c.placa, c.ufPlaca,
              volumes, peso, bruto, t.produtos, c.frete, c.observacao, c.marchant ? 1 : 0, s.userName()});
    for (size_t n = 0; n < itens.size(); ++n) {
        const ItemNota &i = itens[n];
        const double item = chaves.proxima(s, "NOVRA_VEN.SQ_ITEM_SAIDA_PRODUTO");
        const double itemNfe = chaves.proxima(s, "NOVRA_NFE.SQ_ITEM_NOTA");
        const server::Impostos &imp = impostos[n];
        // A sales item of goods sold by the kilo keeps no unit of its own: its readers take an
        // empty unit as the product's and value such an item by its weight (its quantity is that
        // weight too), while "KG" there would value it by the product's gross weight.
        const QVariant unidade = i.unidade.toString() == QLatin1String("KG") ? QVariant() : i.unidade;
        chaves.itemSaida.add(s, {item, nota, i.produto, i.quantidade, i.peso, i.itemPedido, int(n + 1), unidade, i.volumes, i.pesoBruto,
                        i.valorUnitario, t.itens[n], c.cfop, imp.valor("CST_ICMS"), imp.valor("ALIQUOTA_ICMS"), imp.valor("ALIQUOTA_REDUCAO"),
                        imp.valor("ALIQUOTA_IPI"), imp.valor("VALOR_IPI"), valorOuNulo(i.desconto), imp.valor("MODALIDADE_BC"),
                        imp.valor("MODALIDADE_BC_ST"), imp.valor("REDUCAO_BC_ST"), imp.valor("BASE_ICMS_ST"), imp.valor("ALIQUOTA_ICMS_ST"),
                        imp.valor("VALOR_ICMS_ST")});
        QVariant codigo;
        if (!i.codigoProduto.isNull()) {
            const double p = i.codigoProduto.toDouble();
            auto cd = chaves.codigos.find(p);
            if (cd == chaves.codigos.end())
                cd = chaves.codigos.insert(p, numero(p));
            codigo = *cd;
        }
        std::vector<QVariant> linhaNfe{itemNfe, nfe, int(n + 1), codigo, i.descricao, c.cfop, i.unidade, i.quantidade, i.valorUnitario,
                                       t.brutos[n], valorOuNulo(t.descontos[n]), item, fretes[n]};
        linhaNfe.insert(linhaNfe.end(), imp.valores.begin(), imp.valores.end());
        chaves.itemNota.add(s, linhaNfe);
        if (chavesItens)
            chavesItens->push_back(item);
    }
    gravaTributacao(s, chaves, nota, c.natureza, impostos);
    geraTitulos(s, chaves, c, nota, numeroNota, t.total);
    double &usado = chaves.numeroUsado[c.empresa];
    usado = std::max(usado, numeroNota);
    const QString serie = chave(c.empresa, c.serie) + QLatin1Char('|') + c.especie;
    if (auto m = chaves.maiorNumero.find(serie); m != chaves.maiorNumero.end())
        *m = std::max(*m, numeroNota);
    if (auto q = chaves.sequenciaNota.find(c.empresa); q != chaves.sequenciaNota.end())
        *q = std::max(*q, numeroNota);
    return nota;
}

// The order items' boxes become the note items' that bill them: one statement for each run of
// consecutive item keys the call wrote (the whole call, as its keys are reserved at once).
void ligaCaixas(Session &s, std::vector<double> chavesItens)
{
    std::sort(chavesItens.begin(), chavesItens.end());
    for (size_t inicio = 0; inicio < chavesItens.size();) {
        size_t fim = inicio + 1;
        while (fim < chavesItens.size() && chavesItens[fim] == chavesItens[fim - 1] + 1)
            ++fim;
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = "
                              "  (SELECT MIN(S.ID_ITEM_SAIDA_PRODUTO) FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S "
                              "    WHERE S.SEQUENCIAL_ITEM_PEDIDO = NOVRA_VEN.ITEM_PEDIDO_LOTE.SEQUENCIAL_ITEM_PEDIDO "
                              "      AND S.ID_ITEM_SAIDA_PRODUTO BETWEEN :de AND :ate) "
                              "WHERE ID_ITEM_SAIDA_PRODUTO IS NULL AND SEQUENCIAL_ITEM_PEDIDO IN "
                              "  (SELECT S.SEQUENCIAL_ITEM_PEDIDO FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO S WHERE S.ID_ITEM_SAIDA_PRODUTO BETWEEN :de AND :ate)"),
               {{QStringLiteral("de"), chavesItens[inicio]}, {QStringLiteral("ate"), chavesItens[fim - 1]}});
        inicio = fim;
    }
}

// The load list's row, locked first: another workstation billing it meanwhile answers ORA-00054.
QVariantMap romaneioOuErro(Session &s, double romaneio)
{
    routines::travaRomaneio(s, romaneio);
    const QVariantMap r = linha(s,
                                QStringLiteral("SELECT R.*, E.UF UF_EMPRESA FROM NOVRA_VEN.ROMANEIO R "
                                               "LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                                               "WHERE R.SEQUENCIAL_ROMANEIO = :r"),
                                {{QStringLiteral("r"), romaneio}});
    if (r.isEmpty())
        raiseApplicationError(20001, QStringLiteral("Romaneio %1 não encontrado.").arg(numero(romaneio)));
    return r;
}

// The header of an order's note: the order, its category's series and species, the nature of the
// operation (the order's, else sale inside or outside the company's state) and the load list's
// transport.
template <class Linha>
Cabecalho cabecalho(const QVariantMap &r, const Linha &p, double dia)
{
    Cabecalho c;
    c.empresa = r.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    c.romaneio = r.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble();
    c.pedido = p.value(QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble();
    c.cliente = p.value(QStringLiteral("CODIGO_CLIENTE")).toDouble();
    c.dia = dia;
    c.categoria = p.value(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    c.condicao = p.value(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    c.especieCobranca = p.value(QStringLiteral("ID_ESPECIE_COBRANCA"));
    c.representante = p.value(QStringLiteral("CODIGO_REPRESENTANTE"));
    c.transportadora = r.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    c.placa = r.value(QStringLiteral("PLACA_VEICULO"));
    c.ufPlaca = r.value(QStringLiteral("UF_PLACA"));
    c.modalidade = p.value(QStringLiteral("CODIGO_MODALIDADE_FRETE")).isNull() ? r.value(QStringLiteral("CODIGO_MODALIDADE_FRETE"))
                                                                                : p.value(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    c.tipoFrete = p.value(QStringLiteral("TIPO_FRETE"));
    c.observacao = p.value(QStringLiteral("OBSERVACAO_NOTA"));
    c.numeroReservado = p.value(QStringLiteral("NUMERO_RESERVADO_NOTA"));
    c.serie = p.value(QStringLiteral("SERIE_CATEGORIA")).toString().trimmed();
    if (c.serie.isEmpty())
        c.serie = QStringLiteral("1");
    c.especie = p.value(QStringLiteral("ESPECIE_CATEGORIA")).toString().trimmed();
    if (c.especie.isEmpty())
        c.especie = QStringLiteral("NFE");
    c.natureza = p.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toDouble();
    if (c.natureza <= 0) {
        const QString ufCliente = p.value(QStringLiteral("UF_CLIENTE")).toString().trimmed();
        const QString ufEmpresa = r.value(QStringLiteral("UF_EMPRESA")).toString().trimmed();
        c.natureza = ufCliente.isEmpty() || ufCliente == ufEmpresa ? 5101 : 6101;
    }
    c.cfop = numero(c.natureza).left(4);
    if (p.value(QStringLiteral("COBRAR_FRETE_VENDA")).toInt() == 1)
        c.frete = round2(p.value(QStringLiteral("VALOR_FRETE")).toDouble());
    return c;
}

// The billed quantity of an item: its weight for goods sold by weight, else its count. The items of
// all the load list's orders at once (put in order by the caller: sorting here costs more).
const char *const kItensPedido =
    "SELECT I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, NVL(PR.CODIGO_UNIDADE_MEDIDA, 'UN') UNIDADE, "
    "  CASE WHEN (I.TIPO_UNIDADE_MEDIDA = 'P' OR PR.CODIGO_UNIDADE_MEDIDA = 'KG') AND NVL(I.QUANTIDADE_PESO, 0) > 0 THEN I.QUANTIDADE_PESO "
    "       ELSE NVL(I.QUANTIDADE_FATURAR, 0) END QUANTIDADE, "
    "  NVL(I.QUANTIDADE_EXPEDIDO, 0) VOLUMES, "
    "  CASE WHEN NVL(I.QUANTIDADE_PESO, 0) > 0 THEN I.QUANTIDADE_PESO "
    "       WHEN I.TIPO_UNIDADE_MEDIDA = 'P' OR PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE_FATURAR, 0) "
    "       ELSE NVL(I.QUANTIDADE_FATURAR, 0) * NVL(PR.PESO_LIQUIDO, 0) END PESO, "
    "  I.QUANTIDADE_PESO_BRUTO, NVL(E.PESO, 0) PESO_EMBALAGEM, NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.DESCONTO, 0) DESCONTO "
    "  FROM NOVRA_VEN.PEDIDO P "
    "  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM "
    " WHERE P.SEQUENCIAL_ROMANEIO = :r AND NVL(I.CANCELADO, 0) = 0";

template <class Linha>
ItemNota itemDe(const Linha &i)
{
    ItemNota n;
    n.itemPedido = i.value(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    n.produto = i.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    n.codigoProduto = i.value(QStringLiteral("CODIGO_PRODUTO"));
    n.descricao = i.value(QStringLiteral("DESCRICAO"));
    n.unidade = i.value(QStringLiteral("UNIDADE"));
    n.quantidade = i.value(QStringLiteral("QUANTIDADE")).toDouble();
    n.volumes = i.value(QStringLiteral("VOLUMES")).toDouble();
    n.peso = i.value(QStringLiteral("PESO")).toDouble();
    const QVariant bruto = i.value(QStringLiteral("QUANTIDADE_PESO_BRUTO"));
    n.pesoBruto = bruto.isNull() ? n.peso + n.volumes * i.value(QStringLiteral("PESO_EMBALAGEM")).toDouble() : bruto.toDouble();
    n.valorUnitario = i.value(QStringLiteral("VALOR_UNITARIO")).toDouble();
    n.desconto = i.value(QStringLiteral("DESCONTO")).toDouble();
    return n;
}

// The orders of the load list still to bill, with the columns their notes take.
const char *const kPedidosAFaturar =
    "SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.ID_ESPECIE_COBRANCA, "
    "       P.CODIGO_REPRESENTANTE, P.CODIGO_MODALIDADE_FRETE, P.TIPO_FRETE, P.OBSERVACAO_NOTA, P.NUMERO_RESERVADO_NOTA, "
    "       P.CODIGO_NATUREZA_OPERACAO, P.COBRAR_FRETE_VENDA, P.VALOR_FRETE, "
    "       CP.SERIE SERIE_CATEGORIA, CP.ESPECIE ESPECIE_CATEGORIA, C.UF UF_CLIENTE "
    "  FROM NOVRA_VEN.PEDIDO P "
    "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
    "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
    " WHERE P.SEQUENCIAL_ROMANEIO = :r AND NVL(P.SITUACAO, ' ') NOT IN ('E', 'P', 'C', 'F', 'R') AND NVL(P.EXPEDIDO, 1) <> 0 "
    "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, ' ') <> 'C') "
    " ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO";

void faturaRomaneio(Session &s, double romaneio, const QVariant &data)
{
    Chaves chaves;
    const QVariantMap r = romaneioOuErro(s, romaneio);
    const double empresa = r.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    const double dia = !data.isNull() ? diaDe(data)
                                      : diaDe(s.scalar(QStringLiteral("SELECT NOVRA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:e) FROM DUAL"),
                                                       {{QStringLiteral("e"), empresa}}));
    const QVariantMap br{{QStringLiteral("r"), romaneio}};
    const Tabela pedidos(s.exec(QString::fromLatin1(kPedidosAFaturar), br));
    QHash<double, std::vector<ItemNota>> itensDe;
    {
        const Tabela itens(s.exec(QString::fromLatin1(kItensPedido), br));
        for (size_t i = 0; i < itens.size(); ++i) {
            ItemNota n = itemDe(LinhaDe{itens, i});
            if (n.quantidade > 0)
                itensDe[itens.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble()].push_back(std::move(n));
        }
    }
    for (std::vector<ItemNota> &lista : itensDe)  // each order's items by their key
        std::sort(lista.begin(), lista.end(),
                  [](const ItemNota &a, const ItemNota &b) { return a.itemPedido.toDouble() < b.itemPedido.toDouble(); });
    // The notes to write (an order with nothing shipped waits), and the keys they take.
    std::vector<std::pair<Cabecalho, const std::vector<ItemNota> *>> notas;
    int quantosItens = 0, titulos = 0;
    for (size_t i = 0; i < pedidos.size(); ++i) {
        const auto it = itensDe.constFind(pedidos.value(i, QStringLiteral("SEQUENCIAL_PEDIDO")).toDouble());
        if (it == itensDe.constEnd() || it->empty())
            continue;
        Cabecalho c = cabecalho(r, LinhaDe{pedidos, i}, dia);
        quantosItens += int(it->size());
        titulos += int(quantosTitulos(s, chaves, c, totais(c, *it).total));
        notas.emplace_back(std::move(c), &*it);
    }
    const int quantasNotas = int(notas.size());
    if (quantasNotas > 0)
        routines::travaNumeracao(s, empresa);
    chaves.reserva(s, {{"NOVRA_MAT.SQ_NOTA_SAIDA", quantasNotas},
                       {"NOVRA_NFE.SQ_NOTA_FISCAL", quantasNotas},
                       {"NOVRA_VEN.SQ_ITEM_SAIDA_PRODUTO", quantosItens},
                       {"NOVRA_NFE.SQ_ITEM_NOTA", quantosItens},
                       {"NOVRA_FIN.SQ_TITULO_RECEBER", titulos}});
    std::vector<double> chavesItens;
    chavesItens.reserve(size_t(quantosItens));
    Lote pedidosFaturados("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :d WHERE SEQUENCIAL_PEDIDO IN (", ":p", ")", {"p"}, {"d"}, {dia});
    for (const auto &[c, itens] : notas) {
        gravaNota(s, chaves, c, *itens, &chavesItens);
        pedidosFaturados.add(s, {c.pedido});
    }
    pedidosFaturados.flush(s);
    chaves.flush(s);
    ligaCaixas(s, std::move(chavesItens));
    gravaSequencias(s, chaves);
    // The load list is billed once none of its orders waits for a note.
    const int restantes = s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :r "
                                                  "AND NVL(P.SITUACAO, ' ') NOT IN ('F', 'C')"),
                                   br)
                              .toInt();
    const int faturados =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :r AND P.SITUACAO = 'F'"), br).toInt();
    if (restantes == 0 && faturados > 0)
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.ROMANEIO SET SITUACAO = 'F' WHERE SEQUENCIAL_ROMANEIO = :r"), br);
}

// The notes of a meat trader's distribution: one per distributed client, with what the distribution
// recorded (each item's product, quantity and price) and its payment condition and collection
// species, the order's where it names none.
void geraNotaMarchant(Session &s, double romaneio, const QVariant &data)
{
    Chaves chaves;
    const QVariantMap r = romaneioOuErro(s, romaneio);
    const double dia = data.isNull() ? diaDe(serverNow()) : diaDe(data);
    const auto distribuicoes = linhas(
        s,
        QStringLiteral("SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE CLIENTE_DISTRIBUICAO, C2.UF UF_DISTRIBUICAO, P.*, "
                       "       NVL(D.SEQUENCIAL_CONDICAO_PAGAMENTO, P.SEQUENCIAL_CONDICAO_PAGAMENTO) CONDICAO_DISTRIBUICAO, "
                       "       NVL(D.ID_ESPECIE_COBRANCA, P.ID_ESPECIE_COBRANCA) ESPECIE_DISTRIBUICAO, "
                       "       CP.SERIE SERIE_CATEGORIA, CP.ESPECIE ESPECIE_CATEGORIA "
                       "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT D "
                       "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
                       "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                       "  LEFT JOIN NOVRA_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = D.CODIGO_CLIENTE "
                       " WHERE P.SEQUENCIAL_ROMANEIO = :r "
                       "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM X WHERE X.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT) "
                       "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "                      AND N.CODIGO_CLIENTE = D.CODIGO_CLIENTE AND N.NOTA_MARCHANT = 1 AND NVL(N.SITUACAO, ' ') <> 'C') "
                       " ORDER BY D.ID_DISTRIBUICAO_MARCHANT"),
        {{QStringLiteral("r"), romaneio}});
    if (!distribuicoes.empty())
        routines::travaNumeracao(s, r.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    for (QVariantMap p : distribuicoes) {
        p.insert(QStringLiteral("CODIGO_CLIENTE"), p.value(QStringLiteral("CLIENTE_DISTRIBUICAO")));
        p.insert(QStringLiteral("UF_CLIENTE"), p.value(QStringLiteral("UF_DISTRIBUICAO")));
        p.insert(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), p.value(QStringLiteral("CONDICAO_DISTRIBUICAO")));
        p.insert(QStringLiteral("ID_ESPECIE_COBRANCA"), p.value(QStringLiteral("ESPECIE_DISTRIBUICAO")));
        p.remove(QStringLiteral("NUMERO_RESERVADO_NOTA"));
        // Each item's own product (a kit's component, not the kit) at the item's price.
        std::vector<ItemNota> itens;
        for (const QVariantMap &i :
             linhas(s,
                    QStringLiteral("SELECT X.SEQUENCIAL_ITEM_PEDIDO, X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, "
                                   "  NVL(PR.CODIGO_UNIDADE_MEDIDA, 'UN') UNIDADE, NVL(X.VALOR_UNITARIO, 0) VALOR_UNITARIO, "
                                   "  CASE WHEN (I.TIPO_UNIDADE_MEDIDA = 'P' OR PR.CODIGO_UNIDADE_MEDIDA = 'KG') AND NVL(X.PESO, 0) > 0 THEN X.PESO "
                                   "       ELSE NVL(X.QUANTIDADE, 0) END QUANTIDADE, NVL(X.QUANTIDADE, 0) VOLUMES, NVL(X.PESO, 0) PESO, "
                                   "  NULL QUANTIDADE_PESO_BRUTO, NVL(E.PESO, 0) PESO_EMBALAGEM "
                                   "  FROM NOVRA_VEN.DISTRIBUICAO_MARCHANT_ITEM X "
                                   "  LEFT JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = X.SEQUENCIAL_ITEM_PEDIDO "
                                   "  LEFT JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO "
                                   "  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM "
                                   " WHERE X.ID_DISTRIBUICAO_MARCHANT = :d ORDER BY X.ID_DISTRIBUICAO_MARCHANT_ITEM"),
                    {{QStringLiteral("d"), p.value(QStringLiteral("ID_DISTRIBUICAO_MARCHANT"))}})) {
            ItemNota n = itemDe(i);
            if (n.quantidade > 0)
                itens.push_back(std::move(n));
        }
        if (itens.empty())
            continue;
        Cabecalho c = cabecalho(r, p, dia);
        c.marchant = true;
        c.frete = 0;
        gravaNota(s, chaves, c, itens);
    }
    chaves.flush(s);
    gravaSequencias(s, chaves);
}

// A container load list billed in advance: its orders take the invoice issued before for the
// same client, which is then used.
void faturamentoAntecipado(Session &s, Args &a)
{
    const double romaneio = a.value(0, "SEQUENCIAL_ROMANEIO").toDouble();
    const double nota = a.value(1, "NOTA_ANTECIPADA").toDouble();
    romaneioOuErro(s, romaneio);
    const QVariantMap n = linha(s,
                                QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_CLIENTE, N.SEQUENCIAL_PEDIDO_FATURADO "
                                               "FROM NOVRA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :n"),
                                {{QStringLiteral("n"), nota}});
    if (n.isEmpty())
        raiseApplicationError(20001, QStringLiteral("Nota fiscal antecipada %1 não encontrada.").arg(numero(nota)));
    if (!n.value(QStringLiteral("SEQUENCIAL_PEDIDO_FATURADO")).isNull())
        raiseApplicationError(20002, QStringLiteral("A nota fiscal antecipada já foi utilizada em outro faturamento."));
    const auto pedidos = linhas(s,
                                QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r "
                                               "AND CODIGO_CLIENTE = :c AND NVL(SITUACAO, ' ') NOT IN ('C', 'F') ORDER BY SEQUENCIAL_PEDIDO"),
                                {{QStringLiteral("r"), romaneio}, {QStringLiteral("c"), n.value(QStringLiteral("CODIGO_CLIENTE"))}});
    if (pedidos.empty())
        raiseApplicationError(20003, QStringLiteral("O romaneio %1 não possui pedidos a faturar do cliente da nota antecipada.").arg(numero(romaneio)));
    const QVariant primeiro = pedidos.front().value(QStringLiteral("SEQUENCIAL_PEDIDO"));
    s.exec(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = :p WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
           {{QStringLiteral("p"), primeiro}, {QStringLiteral("n"), nota}});
    const double dia = diaDe(serverNow());
    for (const QVariantMap &p : pedidos)
        s.exec(QStringLiteral("UPDATE NOVRA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :d, SEQUENCIAL_ROMANEIO_ANTECIPADO = :r "
                              "WHERE SEQUENCIAL_PEDIDO = :p"),
               {{QStringLiteral("p"), p.value(QStringLiteral("SEQUENCIAL_PEDIDO"))}, {QStringLiteral("d"), dia}, {QStringLiteral("r"), romaneio}});
}

// The MDF-e record of a load list carried by the company itself: typed, with the next number of
// the company's MDF-e series (read under the company's numbering lock) and the load list's
// vehicle, notes, value and weight.
void faturaMdfe(Session &s, Args &a)
{
    const double romaneio = a.value(0).toDouble();
    const QVariantMap r = romaneioOuErro(s, romaneio);
    const QVariantMap b{{QStringLiteral("r"), romaneio}, {QStringLiteral("e"), r.value(QStringLiteral("CODIGO_EMPRESA"))}};
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_MDFE, ' ') <> 'C'"), b).toInt() > 0)
        return;
    const QVariantMap notas = linha(s,
                                    QStringLiteral("SELECT COUNT(*) QTD, NVL(SUM(VALOR_TOTAL), 0) VALOR, NVL(SUM(PESO_BRUTO), 0) PESO "
                                                   "FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO, ' ') <> 'C'"),
                                    b);
    if (notas.value(QStringLiteral("QTD")).toInt() == 0)
        return;  // nothing billed, nothing carried
    routines::travaNumeracao(s, r.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    const double numeroMdfe =
        s.scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_MDFE), 0) + 1 FROM NOVRA_FIS.MDFE WHERE CODIGO_EMPRESA = :e AND SERIE = '1'"), b).toDouble();
    const QDateTime emissao = serverNow();
    const server::EmitenteChave em = server::emitenteChave(s, r.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
    const QString chaveMdfe = server::chaveAcesso(em.codigoUf, emissao.date(), em.cnpj, 58, 1, qint64(numeroMdfe), 1,
                                                  server::novoCodigoNumerico(qint64(numeroMdfe)));
    s.exec(QStringLiteral("INSERT INTO NOVRA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, SITUACAO_MDFE, "
                          "  SITUACAO_ENCERRAMENTO, FORMA_EMISSAO, TIPO_TRANSPORTADOR, DATA_EMISSAO, ID_ENTIDADE_EMITENTE, VEICULO1_CODIGO, "
                          "  SQ_PRODUTO_PREDOMINANTE, QUANTIDADE_NFE, VALOR_CARGA, PESO_CARGA, USUARIO_CRIACAO, CHAVE_ACESSO) "
                          "SELECT NOVRA_FIS.SQ_MDFE.NEXTVAL, :e, :r, :n, '1', 'D', 'A', 1, 'ETC', :d, T.ID_ENTIDADE, R.CODIGO_VEICULO, "
                          "  R.SQ_PRODUTO_PREDOMINANTE, :q, :v, :p, :u, :chave "
                          "  FROM NOVRA_VEN.ROMANEIO R LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                          " WHERE R.SEQUENCIAL_ROMANEIO = :r"),
           {{QStringLiteral("r"), romaneio},
            {QStringLiteral("e"), r.value(QStringLiteral("CODIGO_EMPRESA"))},
            {QStringLiteral("n"), numeroMdfe},
            {QStringLiteral("q"), notas.value(QStringLiteral("QTD"))},
            {QStringLiteral("v"), notas.value(QStringLiteral("VALOR"))},
            {QStringLiteral("p"), notas.value(QStringLiteral("PESO"))},
            {QStringLiteral("u"), s.userName()},
            {QStringLiteral("d"), emissao},
            {QStringLiteral("chave"), chaveMdfe.isEmpty() ? QVariant() : QVariant(chaveMdfe)}});
}

const bool registered = [] {
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0, "SEQ_ROMANEIO");
        if (romaneio.isNull())
            raiseApplicationError(20001, QStringLiteral("Romaneio não informado."));
        routines::numaTransacao(s, [&] { faturaRomaneio(s, romaneio.toDouble(), a.size() > 1 ? a.value(1, "DATA") : QVariant()); });
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0, "SEQUENCIAL_ROMANEIO");
        if (romaneio.isNull())
            raiseApplicationError(20001, QStringLiteral("Romaneio não informado."));
        routines::numaTransacao(s, [&] { geraNotaMarchant(s, romaneio.toDouble(), a.value(1, "DATA")); });
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO"), [](Session &s, Args &a) -> QVariant {
        routines::numaTransacao(s, [&] { faturamentoAntecipado(s, a); });
        return QVariant();
    });
    registerProcedure(QStringLiteral("NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO"), [](Session &s, Args &a) -> QVariant {
        routines::numaTransacao(s, [&] { faturaMdfe(s, a); });
        return QVariant();
    });
    // The slips' typeable lines go onto their titles, where the NF-e reads them.
    registerProcedure(QStringLiteral("NOVRA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL"), [](Session &s, Args &a) -> QVariant {
        const QVariant romaneio = a.value(0, "P_SEQUENCIAL_ROMANEIO");
        const QVariant empresa = a.value(1, "P_CODIGO_EMPRESA");
        s.exec(QStringLiteral("UPDATE NOVRA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL = LINHA_DIGITAVEL_BOLETO "
                              " WHERE LINHA_DIGITAVEL_BOLETO IS NOT NULL AND NVL(LINHA_DIGITAVEL, ' ') <> LINHA_DIGITAVEL_BOLETO "
                              "   AND SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER "
                              "         FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
                              "         JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA "
                              "        WHERE N.CODIGO_EMPRESA = :e AND N.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO "
                              "              FROM NOVRA_VEN.ROMANEIO R WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :r))"),
               {{QStringLiteral("r"), romaneio}, {QStringLiteral("e"), empresa}});
        return QVariant();
    });
    // NOVRA.POS(text, character): where the character first occurs in the text (1-based; 0 when
    // absent), as the title renumbering calls it: NOVRA.POS(T.NUMERO_TITULO, '-').
    registerFunction(QStringLiteral("NOVRA.POS"), [](Session &, Args &a) -> QVariant {
        const QString texto = a.value(0).toString();
        const QString procura = a.value(1).toString();
        if (procura.isEmpty())
            return 0;
        return int(texto.indexOf(procura) + 1);
    });
    // The text without its digits.
    registerFunction(QStringLiteral("NOVRA.SO_CARACTER"), [](Session &, Args &a) -> QVariant {
        if (a.value(0).isNull())
            return QVariant();
        QString t;
        for (const QChar c : a.value(0).toString())
            if (!c.isDigit())
                t += c;
        return t;
    });
    // The load lists carried by one weighing, in order, separated by commas.
    registerFunction(QStringLiteral("NOVRA_VEN.CONCATENA_ROMANEIO"), [](Session &s, Args &a) -> QVariant {
        QStringList lista;
        for (const QVariantMap &r : linhas(s,
                                           QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO WHERE ID_PESAGEM = :p "
                                                          "ORDER BY SEQUENCIAL_ROMANEIO"),
                                           {{QStringLiteral("p"), a.value(0)}}))
            lista << numero(r.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble());
        return lista.isEmpty() ? QVariant() : QVariant(lista.join(QStringLiteral(", ")));
    });
    return true;
}();

}  // namespace
