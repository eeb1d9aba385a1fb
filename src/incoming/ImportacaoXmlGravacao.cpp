// The import form's save ("&Importar"): the checks on the form, then the incoming invoice, its
// items, what the rows teach, the links and payables and the received XML in one unit of work,
// then the closing through the incoming-invoice detail.
#include "incoming/ImportacaoXmlGravacao.h"

#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"

#include "db/Database.h"
#include "oracle/Session.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMutex>
#include <QSet>

#include <cmath>
#include <exception>
#include <stdexcept>

bool ImportadaComInconsistencias = false;

using nota_entrada::campo;

namespace importacao_xml_grava {

namespace {

TDatabase &banco()
{
    TDatabase *d = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!d)
        throw EDatabaseError(QStringLiteral("Banco de dados 'Data_Base' não encontrado"));
    return *d;
}

// The binds by their names in upper case, each name the same string at every call (made once a
// process): the embedded session finds a statement's places by the very strings of its run
// before, and names made afresh at each call (or a literal's text, which it counts as shared with
// nothing) have it look every name up again (the header's sixty, the materials' read's 131).
db::ParamList parametros(const QVariantMap &binds)
{
    static QMutex guarda;
    static QHash<QString, QString> feitos;
    db::ParamList p;
    p.reserve(size_t(binds.size()));
    const QMutexLocker trava(&guarda);
    if (feitos.size() >= 4096)
        feitos.clear();  // a bound for a process that binds many names
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
        auto nome = feitos.constFind(it.key());
        if (nome == feitos.cend()) {
            const QString maiusculo = it.key().toUpper();
            // Strings of their own, whatever the caller's key's storage.
            nome = feitos.insert(QString(it.key().constData(), it.key().size()), QString(maiusculo.constData(), maiusculo.size()));
        }
        p.push_back(db::Param{*nome, it.value(), false});
    }
    return p;
}

// The values of `binds` under the names of `modelo` when they are its names in its order (the
// server then finds their places by the strings it saw last, without looking a name up again).
bool mesmosNomes(const QVariantMap &binds, const db::ParamList &modelo)
{
    if (size_t(binds.size()) != modelo.size())
        return false;
    size_t k = 0;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it, ++k)
        if (it.key() != modelo[k].name)
            return false;
    return true;
}

db::ParamList listaComOsNomesDe(const QVariantMap &binds, const db::ParamList &modelo)
{
    if (!mesmosNomes(binds, modelo))
        return parametros(binds);
    db::ParamList p = modelo;
    size_t k = 0;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it, ++k)
        p[k].value = it.value();
    return p;
}

// The names of a batch's first list (each a string of its own, see nomeDoBind): the lists after
// it copy them.
db::ParamList modeloDe(const QVariantMap &binds) { return parametros(binds); }

db::ExecResult roda(const QString &sql, const QVariantMap &binds) { return banco().connection().execute(sql, parametros(binds)); }

// The INSERT of a row of these columns, each bound under its name but those given a text of their
// own (`escritas`, by place: a constant written into the statement).
QString textoDaInsercao(const QString &tabela, const QStringList &nomes, const std::vector<QString> &escritas)
{
    QStringList marcas;
    for (qsizetype k = 0; k < nomes.size(); ++k)
        marcas << (size_t(k) < escritas.size() && !escritas[size_t(k)].isNull() ? escritas[size_t(k)] : QLatin1Char(':') + nomes[k]);
    return QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
           + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString insercao(const QString &tabela, const QStringList &nomes, const std::vector<QString> &escritas = {})
{
    if (!escritas.empty())
        return textoDaInsercao(tabela, nomes, escritas);
    // A save writes rows of a few shapes (the header, the items, the titles) again and again: each
    // text is made once a process and found again by its table and names, compared name by name
    // (far cheaper than joining some ninety names anew at every save).
    struct Feita {
        QString tabela;
        QStringList nomes;
        QString texto;
    };
    static QMutex guarda;
    static std::vector<Feita> feitas;
    const QMutexLocker trava(&guarda);
    for (const Feita &f : feitas)
        if (f.nomes == nomes && f.tabela == tabela)
            return f.texto;
    if (feitas.size() >= 64)
        feitas.clear();  // a bound for a process that writes many shapes
    feitas.push_back(Feita{tabela, nomes, textoDaInsercao(tabela, nomes, {})});
    return feitas.back().texto;
}

// A value written into a batch's statement instead of bound in each row: a whole-number zero
// (it fits every number column and is stored as the bound one, as a text "0" in a text column)
// or a Null. Null text for any other value.
QString constante(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    const int tipo = v.typeId();
    if ((tipo == QMetaType::Int || tipo == QMetaType::LongLong) && v.toLongLong() == 0)
        return QStringLiteral("0");
    return {};
}

// A batch of several rows: a column that holds the same such constant in every row is written
// into the statement, once, and bound in none (a row of the save's items carries some twenty
// zeros and Nulls of its note's); the other columns bound as before. Not where the session binds
// again only the places whose value changed from the row before (the embedded server): there the
// steps ran longer with the constants in the text. The rows are left holding their bound
// values alone.
void gravaLote(const QString &tabela, const QStringList &nomes, std::vector<std::vector<QVariant>> &linhas)
{
    db::Connection &conexao = banco().connection();
    std::vector<QString> escritas(size_t(nomes.size()));
    qsizetype constantes = 0;
    if (linhas.size() > 1 && !conexao.rebindsOnlyChangedPlaces())
        for (size_t k = 0; k < escritas.size(); ++k) {
            const QString texto = constante(linhas.front()[k]);
            if (texto.isNull())
                continue;
            bool todas = true;
            for (const std::vector<QVariant> &linha : linhas)
                todas = todas && constante(linha[k]) == texto;
            if (todas) {
                escritas[k] = texto;
                ++constantes;
            }
        }
    if (constantes == 0 || constantes == nomes.size()) {
        conexao.executeRows(insercao(tabela, nomes), nomes, linhas);
        return;
    }
    QStringList ligadas;
    for (qsizetype k = 0; k < nomes.size(); ++k)
        if (escritas[size_t(k)].isNull())
            ligadas << nomes[k];
    for (std::vector<QVariant> &linha : linhas) {
        size_t ficam = 0;
        for (size_t k = 0; k < linha.size(); ++k)
            if (escritas[k].isNull())
                linha[ficam++] = std::move(linha[k]);
        linha.resize(ficam);
    }
    conexao.executeRows(insercao(tabela, nomes, escritas), ligadas, linhas);
}

}  // namespace

int Executa(const QString &sql, const QVariantMap &binds) { return roda(sql, binds).rowsAffected; }

std::vector<std::vector<QVariant>> Linhas(const QString &sql, const QVariantMap &binds) { return roda(sql, binds).result.rows; }

QVariant Valor(const QString &sql, const QVariantMap &binds)
{
    const auto linhas = Linhas(sql, binds);
    return linhas.empty() || linhas.front().empty() ? QVariant() : linhas.front().front();
}

std::vector<int> ExecutaLote(const QString &sql, const std::vector<QVariantMap> &binds)
{
    std::vector<int> mudadas;
    if (binds.empty())
        return mudadas;
    const db::ParamList primeira = modeloDe(binds.front());
    std::vector<db::ParamList> listas;
    listas.reserve(binds.size());
    for (const QVariantMap &b : binds)
        listas.push_back(listaComOsNomesDe(b, primeira));
    return ExecutaLote(sql, listas);
}

std::vector<int> ExecutaLote(const QString &sql, const std::vector<db::ParamList> &listas)
{
    std::vector<int> mudadas;
    if (!listas.empty())
        banco().connection().executeBatch(sql, listas, &mudadas);
    return mudadas;
}

QString NomeNumerado(QChar letra, qsizetype k)
{
    // Made once a process: a statement bound under the very strings of its run before finds its
    // places without looking its names up again.
    static QMutex guarda;
    static QHash<QChar, std::vector<QString>> feitos;
    const QMutexLocker trava(&guarda);
    std::vector<QString> &nomes = feitos[letra];
    while (qsizetype(nomes.size()) <= k)
        nomes.push_back(QString(letra) + QString::number(nomes.size()));
    return nomes[size_t(k)];
}

namespace {

// The places of a slice of `fatia` keys (":K0, :K1, ..."), written once a process.
QString MarcasDaFatia(qsizetype fatia)
{
    static QMutex guarda;
    static QHash<qsizetype, QString> feitas;
    const QMutexLocker trava(&guarda);
    auto it = feitas.find(fatia);
    if (it == feitas.end()) {
        QString marcas;
        for (qsizetype k = 0; k < fatia; ++k)
            marcas += (k ? QStringLiteral(", :") : QStringLiteral(":")) + NomeNumerado(QLatin1Char('K'), k);
        it = feitas.insert(fatia, marcas);
    }
    return *it;
}

}  // namespace

std::vector<std::vector<QVariant>> LinhasDasChaves(const QString &sql, const QVariantList &chaves, const QVariantMap &binds)
{
    std::vector<std::vector<QVariant>> linhas;
    db::ParamList p = parametros(binds);
    const size_t outros = p.size();
    for (qsizetype inicio = 0; inicio < chaves.size();) {
        const qsizetype resto = chaves.size() - inicio;
        // A note holds at most 990 items: its keys go in one statement of the next power of two
        // places, so a few texts serve every note with under twice the binds its keys need.
        qsizetype fatia = 8;
        while (fatia < resto && fatia < 1024)
            fatia *= 2;
        p.resize(outros);
        p.reserve(outros + size_t(fatia));
        for (qsizetype k = 0; k < fatia; ++k)
            p.push_back(db::Param{NomeNumerado(QLatin1Char('K'), k), chaves.at(inicio + std::min(k, resto - 1)), false});
        auto lidas = banco().connection().execute(sql.arg(MarcasDaFatia(fatia)), p).result.rows;
        linhas.insert(linhas.end(), std::make_move_iterator(lidas.begin()), std::make_move_iterator(lidas.end()));
        inicio += std::min(fatia, resto);
    }
    return linhas;
}

std::vector<std::vector<double>> ProximosSequenciais(const std::vector<std::pair<QString, int>> &passos)
{
    std::vector<std::vector<double>> valores(passos.size());
    std::vector<std::pair<QString, int>> pedidos;
    for (const auto &p : passos)
        if (p.second > 0)
            pedidos.push_back(p);
    if (pedidos.empty())
        return valores;
    auto *sessao = dynamic_cast<oracle::Session *>(&banco().connection());
    const std::vector<oracle::Session::Steps> dados = sessao ? sessao->nextVals(pedidos) : std::vector<oracle::Session::Steps>();
    size_t k = 0;
    for (size_t i = 0; i < passos.size(); ++i) {
        if (passos[i].second <= 0)
            continue;
        if (sessao)
            valores[i] = dados.at(k).values;
        else
            for (int n = 0; n < passos[i].second; ++n)
                valores[i].push_back(ProximoSequencial(passos[i].first));
        ++k;
    }
    return valores;
}

void InsereLinha(const QString &tabela, const QVariantMap &colunas) { Executa(insercao(tabela, colunas.keys()), colunas); }

size_t ColunasEmOrdem::chamada(const QString &nome)
{
    const size_t k = m_chamada++;
    if (m_primeira) {
        auto it = m_lugares.constFind(nome);
        if (it == m_lugares.cend()) {
            const QString maiusculo = nome.toUpper();
            m_nomes << QString(maiusculo.constData(), maiusculo.size());
            it = m_lugares.insert(nome, m_lugares.size());
        }
        m_chamadas.push_back(nome);
        m_lugarDaChamada.push_back(*it);
        return *it;
    }
    // A caller's literal is the same text at every row: its address names the call at once.
    if (k >= m_chamadas.size() || (m_chamadas[k].constData() != nome.constData() && m_chamadas[k] != nome))
        throw std::logic_error("ColunasEmOrdem: a column set out of the first row's order");
    return m_lugarDaChamada[k];
}

QVariant ColunasEmOrdem::value(const QString &nome) const
{
    const auto it = m_lugares.constFind(nome);
    return it == m_lugares.cend() || *it >= m_linha.size() ? QVariant() : m_linha[*it];
}

std::vector<QVariant> ColunasEmOrdem::fecha()
{
    if (m_chamada != m_chamadas.size() || m_linha.size() != size_t(m_nomes.size()))
        throw std::logic_error("ColunasEmOrdem: a row of other columns than the first row's");
    m_primeira = false;
    m_chamada = 0;
    std::vector<QVariant> linha;
    linha.reserve(m_linha.size());
    std::swap(linha, m_linha);
    return linha;
}

void LinhasNovas::adiciona(ColunasEmOrdem &colunas) { adiciona(colunas.nomes(), colunas.fecha()); }

void LinhasNovas::adiciona(const QStringList &nomes, std::vector<QVariant> &&valores)
{
    // The same names in the same places as the batch's first row: the row joins it.
    const auto mesmas = [&](const Lote &l) {
        if (l.nomes.size() != nomes.size())
            return false;
        if (l.nomes.constData() == nomes.constData())
            return true;  // the very list the batch took
        for (qsizetype k = 0; k < nomes.size(); ++k)
            if (!l.nomes[k].isSharedWith(nomes[k]) && l.nomes[k] != nomes[k])
                return false;
        return true;
    };
    if (m_lotes.empty() || !mesmas(m_lotes.back()))
        m_lotes.push_back(Lote{nomes, {}});
    m_lotes.back().linhas.push_back(std::move(valores));
}

void LinhasNovas::poe(const QString &coluna, const std::vector<QVariant> &valores)
{
    size_t linha = 0;
    for (Lote &l : m_lotes) {
        const qsizetype k = l.nomes.indexOf(coluna);
        for (std::vector<QVariant> &valoresDaLinha : l.linhas) {
            const QVariant &v = valores.at(linha++);
            if (k >= 0)
                valoresDaLinha[size_t(k)] = v;
        }
    }
}

void LinhasNovas::grava()
{
    for (Lote &l : m_lotes)
        gravaLote(m_tabela, l.nomes, l.linhas);
    m_lotes.clear();
}

QString TextoNumero(double v) { return QString::number(v, 'g', 15); }

double NumeroDocumento(const QString &texto) { return texto.trimmed().isEmpty() ? 0.0 : importacao_xml::ValorDoXml(texto); }

double Centavos(double v) { return ArredondaCasas(v, 2); }

namespace {

// Where an entity's supplier and client codes are read: the readers of each alone and the save's
// read before writing take the same texts.
const QString kDoFornecedorDaEntidade = QStringLiteral("FROM NOVRA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :I");
const QString kDoClienteDaEntidade = QStringLiteral("FROM NOVRA_FIN.CLIENTE WHERE ID_ENTIDADE = :I");

}  // namespace

QVariant FornecedorDaEntidade(double idEntidade)
{
    return Valor(QStringLiteral("SELECT CODIGO_FORNECEDOR ") + kDoFornecedorDaEntidade + QStringLiteral(" ORDER BY CODIGO_FORNECEDOR"), {{QStringLiteral("I"), idEntidade}});
}

QVariant ClienteDaEntidade(double idEntidade)
{
    return Valor(QStringLiteral("SELECT CODIGO_CLIENTE ") + kDoClienteDaEntidade + QStringLiteral(" ORDER BY CODIGO_CLIENTE"), {{QStringLiteral("I"), idEntidade}});
}

QString TextoGradeSemItens(TDataSet *itens)
{
    if (itens->Active() && !itens->IsEmpty())
        return QString();
    return QStringLiteral(" - Operação não realizada! A nota não possui itens para importar.");
}

namespace {

// The key as the notes keep it (an NF-e's without its "NFe").
QString chaveDaNota(const QString &chaveAcesso) { return QString(chaveAcesso).remove(QStringLiteral("NFe")); }

// Where the notes of a key, a document's model and the company's materials parameters are read:
// the readers of each alone and the save's read of them at once take the same texts.
const QString kDaChaveRepetida = QStringLiteral("FROM NOVRA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E AND CHAVE_ACESSO_NFE = :C");
const QString kDoModelo = QStringLiteral("FROM NOVRA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :M");
const QString kDosParametrosMateriais = QStringLiteral("FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E");

QString textoDaChaveRepetida(const QString &documento, const QDate &entrada)
{
    return QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ") + documento
           + QStringLiteral("\rData de Entrada: ") + entrada.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString TextoChaveRepetida(double codigoEmpresa, const QString &chaveAcesso)
{
    const QString chave = chaveDaNota(chaveAcesso);
    if (chave.isEmpty())
        return {};
    auto q = NovaConsulta(QStringLiteral("SELECT NOTA_ENTRADA, DATA_ENTRADA ") + kDaChaveRepetida + QStringLiteral(" ORDER BY SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("E"))->SetAsFloat(codigoEmpresa);
    q->ParamByName(QStringLiteral("C"))->SetAsString(chave);
    q->Open();
    if (q->IsEmpty())
        return {};
    return textoDaChaveRepetida(q->Fields(0)->AsString(), q->Fields(1)->AsDateTime().date());
}

ModeloDocumento ModeloDoDocumento(const QString &especie, double codigoEmpresa)
{
    ModeloDocumento m;
    auto modelo = NovaConsulta(QStringLiteral("SELECT ID_MODELO_DOCUMENTO_EFD, CODIGO ") + kDoModelo);
    modelo->ParamByName(QStringLiteral("M"))->SetAsString(especie);
    modelo->Open();
    if (modelo->IsEmpty())
        return m;
    m.id = modelo->Fields(0)->Value();
    if (!ModeloDeEnergia(modelo->Fields(1)->AsString()))
        return m;
    auto p = NovaConsulta(QStringLiteral("SELECT codigo_tipo_ligacao, codigo_grupo_tensao ") + kDosParametrosMateriais);
    p->ParamByName(QStringLiteral("E"))->SetAsFloat(codigoEmpresa);
    p->Open();
    if (!p->IsEmpty()) {
        m.ligacao = p->Fields(0)->Value();
        m.tensao = p->Fields(1)->Value();
    }
    return m;
}

LidosAntesDeGravar LeAntesDeGravar(double codigoEmpresa, const QString &chaveAcesso, const QString &especie, const QString &usuario, double idEntidade,
                                   bool devolucao)
{
    // Each source's rows in the order its own read takes them (the notes of the key by their
    // sequence, first so that its columns type the others' Nulls; the entity's supplier or client
    // codes from the smallest); a source's first row is its answer. The company's materials
    // parameters give the model's connection and voltage and the species.
    const auto texto = [](const QString &daEntidade, const QString &codigo) {
        return QStringLiteral("SELECT 1 FONTE, SEQUENCIAL_NOTA_ENTRADA ORDEM, NOTA_ENTRADA DOCUMENTO, DATA_ENTRADA ENTRADA, CODIGO_EMPRESA V1, "
                              "CODIGO_EMPRESA V2, CODIGO_EMPRESA V3 ")
               + kDaChaveRepetida + QStringLiteral(" UNION ALL SELECT 2, 0, NULL, NULL, ID_MODELO_DOCUMENTO_EFD, NULL, NULL ") + kDoModelo
               + QStringLiteral(" UNION ALL SELECT 3, 0, NULL, NULL, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, SEQUENCIAL_ESPECIE_DEFAULT ")
               + kDosParametrosMateriais
               + QStringLiteral(" UNION ALL SELECT 4, 0, NULL, NULL, CODIGO_EMPRESA_LOCAL, NULL, NULL FROM NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA "
                                "WHERE TRIM(USUARIO) = :U AND CODIGO_EMPRESA = :E UNION ALL SELECT 5, ")
               + codigo + QStringLiteral(", NULL, NULL, ") + codigo + QStringLiteral(", NULL, NULL ") + daEntidade
               + QStringLiteral(" UNION ALL SELECT 6, 0, NULL, NULL, ATIVA, NULL, NULL FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :I ORDER BY 1, 2");
    };
    static const QString doFornecedor = texto(kDoFornecedorDaEntidade, QStringLiteral("CODIGO_FORNECEDOR"));
    static const QString doCliente = texto(kDoClienteDaEntidade, QStringLiteral("CODIGO_CLIENTE"));
    const QString chave = chaveDaNota(chaveAcesso);
    LidosAntesDeGravar l;
    bool achadas[7] = {};
    QVariant ligacao, tensao;
    for (const auto &r : Linhas(devolucao ? doCliente : doFornecedor, {{QStringLiteral("E"), codigoEmpresa},
                                                                     {QStringLiteral("C"), chave.isEmpty() ? QVariant() : QVariant(chave)},
                                                                     {QStringLiteral("M"), especie},
                                                                     {QStringLiteral("U"), usuario},
                                                                     {QStringLiteral("I"), idEntidade}})) {
        const int fonte = r[0].toInt();
        if (fonte < 1 || fonte > 6 || achadas[fonte])
            continue;
        achadas[fonte] = true;
        if (fonte == 1)
            l.chaveRepetida = textoDaChaveRepetida(TextoNumero(r[2].toDouble()), r[3].toDateTime().date());
        else if (fonte == 2)
            l.modelo.id = r[4];
        else if (fonte == 3) {
            ligacao = r[4];
            tensao = r[5];
            l.especie = r[6];
        } else if (fonte == 4)
            l.localCobranca = r[4];
        else if (fonte == 5)
            l.codigoDaEntidade = r[4];
        else
            l.entidadeAtiva = r[4].toInt() != 0;  // a Null flag as an entity of none
    }
    if (achadas[2] && ModeloDeEnergia(especie)) {
        l.modelo.ligacao = ligacao;
        l.modelo.tensao = tensao;
    }
    return l;
}

}  // namespace importacao_xml_grava

using namespace importacao_xml_grava;

namespace {

const char *const kUnidade = "importacao_xml_grava";

// A stop of the form's own checks; the edit it names takes the focus while the form is on screen.
[[noreturn]] void paraNoCampo(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f, QWidget *edit, const QString &mensagem)
{
    if (edit && f->isVisible() && !ImportacaoAutomatica)
        edit->setFocus();
    throw Exception(mensagem);
}

// The text of a failure caught by the save.
QString mensagemDe(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return QString::fromStdString(e.what());
}

// Pending edits of a dataset posted.
void posta(TDataSet *d)
{
    if (nota_entrada::editando(d))
        d->Post();
}

// The panel "Aguarde, criando nota!" centred and shown with the wait cursor, interactive only,
// hidden again on every way out.
class PainelGerando {
public:
    explicit PainelGerando(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f) : m_painel(f->pnlGerandoNota)
    {
        if (ImportacaoAutomatica || !m_painel)
            return;
        QWidget *pai = m_painel->parentWidget();
        if (pai)
            m_painel->move((pai->width() - m_painel->width()) / 2, (pai->height() - m_painel->height()) / 2);
        m_painel->raise();
        m_painel->show();
        m_painel->repaint();
    }
    ~PainelGerando()
    {
        if (m_painel)
            m_painel->hide();
    }
    PainelGerando(const PainelGerando &) = delete;
    PainelGerando &operator=(const PainelGerando &) = delete;

private:
    QWidget *m_painel;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lookups the checks use.

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::categoriaExigeOrdemCompra(double categoria)
{
    const QVariant v = Valor(QStringLiteral("SELECT OBRIGATORIO_ORDEM_COMPRA FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                               {{QStringLiteral("C"), categoria}});
    return !v.isNull() && v.toInt() == 1;
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::almoxarifadoPermitido(double almoxarifado, double material)
{
    const QVariant v = Valor(QStringLiteral("SELECT 1 FROM NOVRA_MAT.ESTOQUE WHERE codigo_almoxarifado = :A AND codigo_material = :M"),
                               {{QStringLiteral("A"), almoxarifado}, {QStringLiteral("M"), material}});
    return !v.isNull() || RecusaAlmoxarifado(almoxarifado, material);
}

bool importacao_xml_grava::RecusaAlmoxarifado(double almoxarifado, double material)
{
    const QString mensagem = QStringLiteral("ATENÇÃO: O almoxarifado ") + TextoNumero(almoxarifado) + QStringLiteral(" não está permitido para o material/produto ")
                             + TextoNumero(material) + QStringLiteral("!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    if (ImportacaoAutomatica)
        throw Exception(mensagem);
    MessageBox(mensagem, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaUnidadeMedida(const QString &unidade_medida, SituacoesTributarias &lidas)
{
    if (!lidas.unidade(unidade_medida))
        throw Exception(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"));
}

// ---------------------------------------------------------------------------------------------
// Stage 1: the form, outside any transaction.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaFormulario()
{
    const double categoria = importacao_xml::CategoriaDigitada(edt_CategoriaEntrada);
    if (categoria != 0)
        SetSeqCategoriaEntrada(categoria);
    const QDate hoje = QDate::currentDate();
    const QDateTime entrada = edt_Data->DateTime();
    m_entradaDigitada = entrada;
    if (entrada.isNull())
        paraNoCampo(this, edt_Data, QStringLiteral(" - Operação não realizada! Data Entrada deve ser informada."));
    if (entrada.date() > hoje)
        paraNoCampo(this, edt_Data, QStringLiteral(" - Operação não realizada! Data Entrada não pode ser superior a data atual."));
    const QDateTime emissao = edt_DataEmi->DateTime();
    m_emissaoDigitada = emissao;
    if (emissao.isNull() || emissao.date() > hoje)
        paraNoCampo(this, edt_DataEmi,
                    QStringLiteral(" - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."));
    if (categoria == 0)
        paraNoCampo(this, edt_CategoriaEntrada, QStringLiteral(" - Operação não realizada! Categoria de Entrada deve ser informada."));
    if (const QString semItens = TextoGradeSemItens(RxMemoryData); !semItens.isEmpty())
        throw Exception(semItens);
    if (gbOrdemCompra->isVisibleTo(this) && categoriaExigeOrdemCompra(categoria) && RxMemoryOrdemCompra->IsEmpty())
        throw Exception(QStringLiteral(" - Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório."));
    if (contrato_despesa == 1) {
        bool ok = false;
        const int contrato = edtContrato ? edtContrato->text().trimmed().toInt(&ok) : 0;
        if (!ok || contrato == 0)
            throw Exception(QStringLiteral(" - Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."));
        const QDateTime vencimento = edtDataVencimento ? edtDataVencimento->DateTime() : QDateTime();
        if (vencimento.isNull() || vencimento.date() < entrada.date())
            throw Exception(QStringLiteral(" - Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                                           "título do contrato!"));
    }
    if (ordem_compra_animais == 1 && RxMemoryOcAnimais->IsEmpty())
        throw Exception(QStringLiteral(" - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
                                       "Obrigatório."));
    if (solicita_boletim_ocorrencia == 1 && RxMemoryBO->IsEmpty())
        throw Exception(QStringLiteral(" - Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
                                       "Obrigatório."));
    if (RxMTitulos->Active() && !RxMTitulos->IsEmpty() && campo(RxMTitulos, "Fornecedor")->AsFloat() != codFornecNf) {
        const QString pergunta = QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\rDeseja realmente "
                                                "importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?");
        // Nobody answers an unattended import: the question is its failure.
        if (ImportacaoAutomatica)
            throw Exception(pergunta);
        const bool sim = OnConfirmaFornecedorTitulo ? OnConfirmaFornecedorTitulo(pergunta)
                                                    : MessageBox(pergunta, QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES;
        if (!sim)
            throw Exception(QStringLiteral(" - Operação não realizada!"));
    }
}

// ---------------------------------------------------------------------------------------------
// Stage 2: the grid, the distribution, the payables and the entity, before any write.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaAntesDeGravar()
{
    TDataSet *g = RxMemoryData;
    TDataSet *distribuicao = RxMDistribuicaoCusto;
    posta(g);
    posta(distribuicao);
    // The grid stays quiet while the checks sort and walk its rows: its controls show it once,
    // sorted, when the checks are done (or refuse).
    const importacao_xml::TSemControles semControles(g);
    RxMemoryData->SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial;SequencialNotaSaida"));
    // The rows read in one walk; the checks and the stages after them read these. A refused row
    // leaves the grid as a walk from the first row to it does, the distribution shown as before
    // that walk until a row of its own shows it.
    const QString filtroAntes = distribuicao->Filter();
    const bool filtradaAntes = distribuicao->Filtered();
    m_gradeLida = std::make_shared<const GradeDaNota>(LeGrade(g));
    const std::vector<LinhaDaGrade> &linhas = m_gradeLida->linhas;
    const auto naLinha = [&](size_t k) {
        if (distribuicao->Filter() != filtroAntes)
            distribuicao->SetFilter(filtroAntes);
        if (distribuicao->Filtered() != filtradaAntes)
            distribuicao->SetFiltered(filtradaAntes);
        percorreGradeAte(k);
    };
    for (size_t k = 0; k < linhas.size(); ++k) {
        const LinhaDaGrade &l = linhas[k];
        if (l.agruparMaterial.trimmed() != QLatin1String("S")) {
            const std::pair<const QString *, const char *> paras[] = {
                {&l.produtoPara, " - Existe campo Para do produto que deve ser informado."},
                {&l.cfopPara, " - Existe campo Para do CFOP que deve ser informado."},
                {&l.icmsPara, " - Existe campo Para do ICMS que deve ser informado."},
                {&l.ipiPara, " - Existe campo Para do IPI que deve ser informado."},
                {&l.cofinsPara, " - Existe campo Para do Pis/Cofins que deve ser informado."},
            };
            for (const auto &p : paras)
                if (p.first->trimmed().isEmpty()) {
                    naLinha(k);
                    throw Exception(QString::fromUtf8(p.second));
                }
            try {
                validaCFOPPara(l.cfopDe, l.cfopPara);
            } catch (const std::exception &) {
                naLinha(k);
                throw;
            }
        }
        if (vRealizaApontamentoRetornoNotaRemessa == 1 && l.sequencialNotaSaida == 0) {
            naLinha(k);
            throw Exception(QStringLiteral(" - Existe campo Nota Remessa que deve ser informado."));
        }
    }

    // The automatic rows of the distribution are made again from the rows as they stand.
    CalculaRateioOrdemCompra();
    CalculaRateioMultiCte();
    CalculaRateioFrete();
    TRxMemoryData *aux = RxMDistribuicaoCustoAux;
    if (!aux->Active())
        aux->Open();
    aux->EmptyTable();
    aux->LoadFromDataSet(distribuicao, 0, TLoadMode::lmAppend);
    // The grid left at its last row, its distribution shown, as the walks over it that follow
    // always left it; the distribution above may have moved it to its first.
    if (!linhas.empty() && g->RecNo() != int(linhas.size()))
        percorreGradeAte(linhas.size() - 1);

    QStringList materiais;
    for (const LinhaDaGrade &l : linhas)
        if (l.aplicacaoDireta == 1 && !materiais.contains(l.produtoPara.trimmed()))
            materiais << l.produtoPara.trimmed();
    for (const QString &material : materiais) {
        double itens = 0, distribuido = 0;
        for (const LinhaDaGrade &l : linhas)
            if (l.produtoPara.trimmed() == material)
                itens += l.produtoValorLiquido + ValorIcmsSt(l);
        for (aux->First(); !aux->Eof(); aux->Next())
            if (texto(aux, "ProdutoPara") == material)
                distribuido += campo(aux, "Valor")->AsFloat();
        if (TextoNumero(itens) != TextoNumero(distribuido))
            throw Exception(QStringLiteral(" - Valor da Distribuição Financeira ") + TextoNumero(distribuido) + QStringLiteral(" não confere com os itens da nota. Item:")
                            + material + QStringLiteral(" = ") + TextoNumero(itens));
    }

    if (RxMTitulos->Active() && !RxMTitulos->IsEmpty()) {
        // The titles' grid stays quiet while the checks walk its rows, as the items' grid does.
        const importacao_xml::TSemControles titulosQuietos(RxMTitulos);
        if (importacao_xml::TemTituloSemValor(RxMTitulos))
            throw Exception(importacao_xml::TituloSemValorTexto);
        double soma = 0;
        for (RxMTitulos->First(); !RxMTitulos->Eof(); RxMTitulos->Next())
            soma += campo(RxMTitulos, "Valor")->AsFloat();
        if (Centavos(soma) != Centavos(NumeroDocumento(ValorTotal)))
            throw Exception(QStringLiteral("Valor dos Títulos não confere com os itens da nota."));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::percorreGradeAte(size_t linha)
{
    TDataSet *g = RxMemoryData;
    const importacao_xml::TSemControles semControles(g);
    g->First();
    for (size_t k = 0; k < linha && !g->Eof(); ++k)
        g->Next();
}

// The last checks, on what the save reads before it writes: the note's entity must be a supplier
// (a client for a return) and active, and a key the company has entered already is not imported
// again, NF-e or CT-e.
LidosAntesDeGravar TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::leAntesDeGravar()
{
    const bool devolucao = campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() == 1;
    codigoClienteDevolucao = 0;
    m_fornecedorAtivo = QVariant();
    LidosAntesDeGravar lidos = LeAntesDeGravar(CodigoEmpresa, ChaveAcessoNFe, Especie, UsuarioBanco().trimmed(), IdEntidade, devolucao);
    if (!devolucao) {
        if (lidos.codigoDaEntidade.isNull())
            throw Exception(QStringLiteral(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."));
        codFornec = lidos.codigoDaEntidade.toDouble();
        codigo_fornecedor = codFornec;
    } else {
        if (lidos.codigoDaEntidade.isNull())
            throw Exception(QStringLiteral(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."));
        codigoClienteDevolucao = lidos.codigoDaEntidade.toDouble();
    }
    if (!lidos.entidadeAtiva)
        throw Exception(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!"));
    // The supplier was read by this entity: its entity is the one found active.
    if (!devolucao)
        m_fornecedorAtivo = codFornec;
    if (!lidos.chaveRepetida.isEmpty())
        throw Exception(lidos.chaveRepetida);
    return lidos;
}

// ---------------------------------------------------------------------------------------------
// The save.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(QObject *)
{
    // The clerk sees a check of the form as it stands, its edit focused; an unattended caller's
    // log gets it under the note's number like any other failure.
    try {
        verificaFormulario();
    } catch (const std::exception &e) {
        if (!ImportacaoAutomatica)
            throw;
        throw Exception(QStringLiteral("Erro ao importar nota ") + NumeroNota + QStringLiteral(" - ") + mensagemDe(e));
    }

    double sequencial = 0;
    {
        const TWaitCursor espera;
        const PainelGerando painel(this);
        try {
            UnidadeTrabalho unidade(q_CategoriaEntrada->database(), QString::fromLatin1(kUnidade));
            verificaAntesDeGravar();
            const LidosAntesDeGravar lidos = leAntesDeGravar();
            // The rows grouped into items before anything is written, so that the note's key, its
            // password, its items' and new titles' keys are one step of the sequences; a refusal
            // of the grouping stops the save where it always did.
            std::vector<ItemAgrupado> itens;
            std::exception_ptr recusaDosItens;
            try {
                itens = agrupaItens();
            } catch (const std::exception &) {
                recusaDosItens = std::current_exception();
            }
            const auto chaves = ProximosSequenciais(
                {{QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA"), 1}, {QStringLiteral("NOVRA_MAT.SQ_SENHA_NOTA"), 1}, {QStringLiteral("NOVRA_MAT.SQ_ITEM_ENTRADA"), int(itens.size())},
                 {QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR"), TitulosNovos(RxMTitulos)}});
            sequencial = insereNotaEntrada(chaves[0].at(0), chaves[1].at(0), lidos.modelo);
            vinculaOrdensGadoEBoletins(sequencial);
            // The note's materials, their codes for the supplier, flags and warehouses read once.
            const CadastroDosMateriais cadastro(codFornec, *m_gradeLida);
            gravaMateriaisFornecedor(cadastro);
            if (recusaDosItens)
                std::rethrow_exception(recusaDosItens);
            gravaConversoesEDePara();
            insereItens(sequencial, itens, cadastro, chaves[2]);
            gravaObjetosCusto(sequencial);
            gravaOrdensCompra(sequencial);
            gravaTitulos(sequencial, chaves[3], lidos.localCobranca, lidos.especie);
            GravaDocumentosRelacionados(sequencial);
            Executa(QStringLiteral("BEGIN novra_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(:S); END;"), {{QStringLiteral("S"), sequencial}});
            gravaXMLNotaEntrada(sequencial);
            unidade.confirma();
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral("Erro ao importar nota ") + NumeroNota + QStringLiteral(" - ") + mensagemDe(e));
        }
        SequencialNotaGravada = sequencial;
        ImportadaComInconsistencias = false;
        NotaImportadaXML = true;
        fechaNotaImportada(sequencial);
    }

    if (ImportacaoAutomatica) {
        if (ImportadaComInconsistencias)
            throw ENotaImportadaComInconsistencias(QStringLiteral("Erro ao importar nota ") + NumeroNota + QStringLiteral(" - Multi CTe importado com inconsistências"));
    } else if (ImportadaComInconsistencias) {
        MessageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Importado com inconsistências!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    } else {
        MessageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Dados Importados com sucesso."), QStringLiteral("Informação"),
                   MB_OK | MB_ICONINFORMATION);
    }
    if (OnAbreNotaImportada) {
        OnAbreNotaImportada(sequencial);
    } else if (F_Nota_Entrada_Novo && F_Nota_Entrada_Detalhe_Novo) {
        TQuery *q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        F_Nota_Entrada_Detalhe_Novo->AlteraRegistro(q);
    }
    if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == this)
        Close();
}

// The closing through the detail, on the workspace's query opened on the new note alone; a
// refusal only marks the import (the invoice stays committed and open).
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::fechaNotaImportada(double sequencial)
{
    try {
        if (OnFechaNotaImportada) {
            OnFechaNotaImportada(sequencial);
            return;
        }
        if (!F_Nota_Entrada_Novo)
            return;
        TF_Nota_Entrada_Detalhe_Novo *detalhe = F_Nota_Entrada_Detalhe_Novo;
        if (detalhe)
            detalhe->SequenceNotaEntradaImportacao = sequencial;
        TQuery *q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        q->Close();
        q->ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(1);
        for (const char *s : {"ABERTA", "DIVERGENTE", "FECHADA", "ADVERTENCIA", "CANCELADA", "DENEGADA"})
            q->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencial);
        q->Open();
        if (detalhe) {
            detalhe->MainTable = q;
            // The new note is open: the detail's button says so, whatever note it showed last
            // (a closed one would turn the closing into a reopening).
            detalhe->ativaDesativaTela(true);
            detalhe->b_conferir_notaClick(detalhe->b_conferir_nota);
        }
    } catch (const std::exception &) {
        ImportadaComInconsistencias = true;
    }
}
