/*
 * Keeps the list of price releases and the rules for saving one. The functions in liberacao_preco
 * look up table prices, valid payment conditions and the user's approval bands;
 * MainTableBeforePost combines them and stops the save when a rule fails. The list form owns the
 * query and its SQL, while the detail form, reached through the global F_LiberacaoPrecoDetalhe,
 * does the editing on that same query. TelasLiberacao lets the order detail drive the list through
 * an interface. FormCreate must have run before any insert, change or delete, because it creates
 * the detail.
 */
#include "orders/U_LiberacaoPreco.h"

#include "db/DatabaseError.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoPedido.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_LiberacaoPreco *F_LiberacaoPreco = nullptr;
TF_LiberacaoPrecoDetalhe *F_LiberacaoPrecoDetalhe = nullptr;

namespace liberacao_preco {

void Aviso(const QString &texto) { MessageBox(texto, QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING); }
void Erro(const QString &texto) { MessageBox(texto, QStringLiteral(".:: Erro ::."), MB_OK | MB_ICONERROR); }

// Finds the employee whose USERNAME matches the database session user. No matching employee or a
// null flag both mean no permission.
bool PermiteForaFaixa()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#295*/ NVL(F.PERMITE_PREC_FORA_FX_LIBERACAO, 0) FROM NOVRA_RH.FUNCIONARIO F\n"
                                         " WHERE TRIM(F.USERNAME) = TRIM(USER)"));
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() != 0;
}

// Measures the cut from anterior to liberado both as a percentage and as an amount, then looks for
// a band of the session user that holds it. From 200 to 190 the cut is 5 percent or 10.00.
// anterior must not be zero, since the percentage is divided by it; MainTableBeforePost calls this
// only when anterior is above liberado.
ResultadoFaixa VerificaFaixaLiberacao(double anterior, double liberado)
{
    const double percentual = ArredondaCasas((anterior - liberado) / anterior * 100, 2);
    const double valor = ArredondaCasas(anterior - liberado, 2);
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#295*/ F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA FROM NOVRA_VEN.FAIXA_LIBERACAO_PRECO F\n"
        " WHERE F.ID_FAIXA_LIBERACAO_PRECO IN (SELECT U.ID_FAIXA_LIBERACAO_PRECO FROM NOVRA_VEN.FAIXA_LIBERACAO_PRECO_USER U\n"
        "                                       WHERE TRIM(U.USUARIO) = TRIM(USER))\n"
        " ORDER BY F.PERCENTUAL_MINIMO"));
    q->Open();
    const bool permite = PermiteForaFaixa();
    // A user with no band at all can still release if the employee flag allows it, but the result
    // is marked as outside the band.
    if (q->IsEmpty()) {
        if (permite)
            return {Aprovacao::ForaDaFaixa, QString()};
        return {Aprovacao::Recusada, QStringLiteral("Usuário não tem permissão para liberação de preço.")};
    }
    // Each band on its own: a reduction in a gap between two bands is covered by neither.
    constexpr double kFolga = 1e-9;
    // Remembers the type of the last band tried, which decides after the loop how the refusal is
    // worded.
    bool ultimaEmValor = false;
    for (q->First(); !q->Eof(); q->Next()) {
        ultimaEmValor = q->FieldByName(QStringLiteral("TIPO_FAIXA"))->AsString() == QLatin1String("V");
        // Type V compares the amount, any other type the percentage. For the cut from 200 to 190,
        // a V band of 0 to 8 fails on 10.00, while a percentage band of 0 to 5 accepts 5, because
        // both limits are inclusive and the small tolerance absorbs floating-point error.
        const double reducao = ultimaEmValor ? valor : percentual;
        if (q->FieldByName(QStringLiteral("PERCENTUAL_MINIMO"))->AsFloat() <= reducao + kFolga
            && reducao <= q->FieldByName(QStringLiteral("PERCENTUAL_MAXIMO"))->AsFloat() + kFolga)
            return {Aprovacao::NaFaixa, QString()};
    }
    // Bands exist but none holds the cut, so the employee flag decides again.
    if (permite)
        return {Aprovacao::ForaDaFaixa, QString()};
    // After a V band the text quotes the released price itself; otherwise it quotes the percentage
    // of the cut.
    const QString quanto = ultimaEmValor ? FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado) : sys::floatToStr(percentual) + QLatin1Char('%');
    return {Aprovacao::Recusada, QStringLiteral("Usuário não tem permissão de liberação de preço de ") + quanto};
}

// Computes the table price of a product for a payment condition and quantity. Returns nullopt when
// the table does not hold the product, so callers can tell a missing price from a price of zero.
std::optional<PrecoTabela> ConsultaPrecoTabela(const QVariant &tabela, const QVariant &produto, const QVariant &condicao, double quantidade)
{
    // Surcharge and discount are both taken from the same base price, not one on top of the other:
    // 100 with 10 percent surcharge and 5 percent discount gives 105. Quantity counts only when
    // VARIACAO_UNIDADE_VENDIDA is 1. With limits 10 and 50, a quantity of 20 adds the second
    // band's value to the price; if the second limit is null, the first band covers every
    // quantity.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#295*/ X.PRECO + CASE WHEN X.ACRESCIMO <> 0 THEN ROUND(X.PRECO * X.ACRESCIMO / 100, X.PRECISAO) ELSE 0 END\n"
        "       - CASE WHEN X.LIMITE_DESCONTO <> 0 THEN ROUND(X.PRECO * X.LIMITE_DESCONTO / 100, X.PRECISAO) ELSE 0 END PRECO,\n"
        "       X.PRECO_CUSTO, X.VENDA_LIBERADA\n"
        "  FROM (SELECT CASE WHEN NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) = 1 THEN\n"
        "                 CASE WHEN NVL(V.PERMITE_DESCONTO, 0) = 1 THEN V.PRECO - V.PRECO * NVL(V.DESCONTO, 0) / 100 ELSE V.PRECO END\n"
        "                 + CASE WHEN :QTDE <= V.FAIXA1 OR V.FAIXA2 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA, 0)\n"
        "                        WHEN :QTDE <= V.FAIXA2 OR V.FAIXA3 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA2, 0)\n"
        "                        WHEN :QTDE <= V.FAIXA3 OR V.FAIXA4 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA3, 0)\n"
        "                        WHEN :QTDE <= V.FAIXA4 OR V.FAIXA5 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA4, 0)\n"
        "                        WHEN :QTDE <= V.FAIXA5 THEN NVL(V.VLR_DESCONTO_FAIXA5, 0)\n"
        "                        ELSE NVL(V.VLR_DESCONTO_FAIXA6, 0) END\n"
        "               ELSE NVL(V.PRECO, 0) END PRECO,\n"
        "               NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.PRECISAO, 0) PRECISAO, NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO,\n"
        "               NVL(V.PRECO_CUSTO, 0) PRECO_CUSTO, V.VENDA_LIBERADA\n"
        "          FROM NOVRA_VEN.V_TABELA_PRECO_VARIACAO V\n"
        "          LEFT JOIN NOVRA_VEN.TABELA_PRECO_CONDICAO TC ON TC.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO\n"
        "                                                     AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n"
        "         WHERE V.SEQUENCIAL_TABELA_PRECO = :TABELA AND V.SEQUENCIAL_PRODUTO = :PRODUTO) X"));
    q->ParamByName(QStringLiteral("QTDE"))->SetAsFloat(quantidade);
    // A null condition matches no row in the left join, so surcharge and discount become 0 and the
    // price stays without adjustment.
    q->ParamByName(QStringLiteral("CONDICAO"))->SetValue(condicao);
    q->ParamByName(QStringLiteral("TABELA"))->SetValue(tabela);
    q->ParamByName(QStringLiteral("PRODUTO"))->SetValue(produto);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    // VENDA_LIBERADA gets no NVL default in the SQL, unlike the cost price, and is passed on as a
    // variant.
    return PrecoTabela{q->FieldByName(QStringLiteral("PRECO"))->AsFloat(), q->FieldByName(QStringLiteral("PRECO_CUSTO"))->AsFloat(),
                       q->FieldByName(QStringLiteral("VENDA_LIBERADA"))->Value()};
}

namespace {
// The condition CP.SEQUENCIAL_CONDICAO_PAGAMENTO belongs to the client's situation and fits the
// table's price type.
const QString kCondicaoValida = QStringLiteral(
    "EXISTS (SELECT 1 FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_FIN.CONDICAO_SITUACAO CS ON CS.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
    "         WHERE C.CODIGO_CLIENTE = :CLIENTE AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO %1)\n"
    "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.TABELA_PRECO T WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
    "                  AND (T.TIPO_PRECO = 'UN'\n"
    "                       OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM NOVRA_VEN.TABELA_PRECO_CONDICAO TC\n"
    "                                                           WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                                                             AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO))\n"
    "                       OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PRECO IP\n"
    "                                                           WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                                                             AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO))))");
}  // namespace

// The caller binds :CLIENTE and :TABELA. A table of type UN accepts every condition of the
// client's situation, CA needs the condition listed for the table, CO needs an item priced with
// it, and any other type yields no rows. soPrincipal narrows the client's conditions to those
// flagged as principal.
QString SqlCondicoesValidas(bool soPrincipal)
{
    return QStringLiteral("SELECT /*PRG#295*/ DISTINCT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                          "  FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n WHERE ")
           + kCondicaoValida.arg(soPrincipal ? QStringLiteral("AND NVL(CS.PRINCIPAL, 0) = 1") : QString());
}

// Tests one condition with the same rule that SqlCondicoesValidas lists by, without the principal
// filter, so a non-principal condition passes too. A null condition equals nothing in SQL and is
// therefore invalid.
bool CondicaoValidaTabela(const QVariant &cliente, const QVariant &tabela, const QVariant &condicao)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#295*/ COUNT(*) FROM NOVRA_VEN.CONDICAO_PAGAMENTO CP\n"
                                         " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND ")
                          + kCondicaoValida.arg(QString()));
    q->ParamByName(QStringLiteral("CONDICAO"))->SetValue(condicao);
    q->ParamByName(QStringLiteral("CLIENTE"))->SetValue(cliente);
    q->ParamByName(QStringLiteral("TABELA"))->SetValue(tabela);
    q->Open();
    // COUNT without grouping returns one row even when nothing matches, so no empty check is
    // needed.
    return q->Fields(0)->AsInteger() > 0;
}

// Lists the companies the session user may use. TO_CHAR keeps a place for the sign, so company 7
// is labelled "( 07) " followed by its name. comTodas adds an entry with code 0, which callers
// must treat as all companies.
QString SqlEmpresas(bool comTodas)
{
    QString sql = QStringLiteral("SELECT /*PRG#295*/ E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                 "  FROM NOVRA_FIS.EMPRESA E WHERE NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n");
    if (comTodas)
        sql += QStringLiteral("UNION ALL SELECT 0, '<Todas>' FROM DUAL\n");
    // Sorting by position works for the plain query as well as for the union.
    return sql + QStringLiteral(" ORDER BY 2");
}

// :EMPRESA exists in the text only when porEmpresa is true, so the caller must bind it under the
// same condition.
QString SqlTabelaPorNumero(bool porEmpresa)
{
    return QStringLiteral("SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.DESCRICAO, T.TIPO_PRECO, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA\n"
                          "  FROM NOVRA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO")
           + (porEmpresa ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString());
}

}  // namespace liberacao_preco

using namespace liberacao_preco;

namespace {

// condicaoExtra is appended to the WHERE clause and must begin with " AND". The payment condition
// is left-joined because releases on UN tables are saved without one; an inner join would hide
// them. The sort puts the newest release first, which MainTableAfterInsert relies on. The quoted
// aliases are also the field names used elsewhere in this form.
QString sqlLiberacoes(const QString &condicaoExtra)
{
    return QStringLiteral(
               "SELECT /*PRG#295*/ L.CODIGO_CLIENTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CNPJ_CPF CGC_CLIENTE, EC.FANTASIA \"Cliente\",\n"
               "       EC.NOME RAZAO_SOCIAL_CLIENTE, L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO \"Produto\",\n"
               "       L.CODIGO_REPRESENTANTE, ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA \"Representante\",\n"
               "       L.DATA_VENCIMENTO, L.PRECO_ANTERIOR, L.PRECO_LIBERADO, L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA, L.SEQUENCIAL_TABELA_PRECO,\n"
               "       L.ALTERA_COMISSAO, T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Tabela Preço\", L.SEQUENCIAL_CONDICAO_PAGAMENTO, L.COMISSAO,\n"
               "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO \"Condição Pagamento\", L.USUARIO, L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO,\n"
               "       L.ALTERA_PRECO_CUSTO, NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA, L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO,\n"
               "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, L.REDE, L.SEQUENCIAL_ITEM_PEDIDO\n"
               "  FROM NOVRA_VEN.LIBERACAO_PRECO L\n"
               "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
               "  JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
               "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE\n"
               "  JOIN NOVRA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
               "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               " WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA")
           + condicaoExtra + QStringLiteral("\n ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC");
}

// Reads the name as UTF-8 because some fields have accents, such as "Número Tabela".
TField *campo(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromUtf8(nome)); }
// Text made only of spaces counts as empty.
bool vazio(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

// The release list as the order detail drives it.
class TelasLiberacao : public TLiberacaoPrecoTelas {
public:
    explicit TelasLiberacao(QWidget *owner)
    {
        m_lista = CreateForm<TF_LiberacaoPreco>(owner);
        F_LiberacaoPreco = m_lista;
    }
    ~TelasLiberacao() override
    {
        // The global is cleared only while it still points at this list, since another list may
        // have taken it over.
        if (F_LiberacaoPreco == m_lista)
            F_LiberacaoPreco = nullptr;
        // The QPointer turns null if the form was already destroyed elsewhere, and deleting null
        // does nothing.
        delete m_lista.data();
    }
    // Setting the key from code does not raise the combo box's activated signal, so the parameters
    // are reopened here by hand. The list itself is not searched until B_LocalizaClick.
    void DefineEmpresa(double codigoEmpresa) override
    {
        m_lista->DBLookupComboBox1->SetKeyValue(codigoEmpresa);
        m_lista->AbreParametros(codigoEmpresa);
    }
    void B_LocalizaClick() override { m_lista->B_LocalizaClick(m_lista->B_Localiza); }
    // Looks only among the rows already loaded, so the company must be set and the search run
    // first.
    bool Localiza(double id) override { return m_lista->MainTable->Locate(QStringLiteral("ID_LIBERACAO_PRECO"), id, 0); }
    void B_NovoClick(bool altera) override
    {
        // The order's hand-over is the detail's while it is open.
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = vLiberacaoTelaPedido;
        // The hand-over is cleared on both ways out, so a release later opened from the list
        // itself does not inherit the order's data.
        try {
            if (altera)
                m_lista->B_AlteraClick(m_lista->B_Altera);
            else
                m_lista->B_NovoClick(m_lista->B_Novo);
        } catch (...) {
            F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
            throw;
        }
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
    }

private:
    QPointer<TF_LiberacaoPreco> m_lista;
};

// Initialising this constant runs the registration at program start, with no explicit call. The
// value carries no meaning of its own.
const bool registrada = [] {
    liberacao_preco::RegistraTelas();
    return true;
}();

}  // namespace

void liberacao_preco::RegistraTelas()
{
    // The returned shared pointer owns the list form through TelasLiberacao: when the last
    // reference goes, the form is deleted. Registering again just assigns an equal factory.
    CriaLiberacaoPreco = [](QWidget *owner) -> std::shared_ptr<TLiberacaoPrecoTelas> { return std::make_shared<TelasLiberacao>(owner); };
}

// Defines the queries and builds the controls; the company and parameter queries are opened later,
// in FormCreate.
TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPreco"));
    SetCaption(QStringLiteral("Liberação de Preço"));
    B_Filtro->hide();
    Filtro1->setVisible(false);

    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), SqlEmpresas(false));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"),
                             QStringLiteral("SELECT /*PRG#295*/ NVL(P.TABELA_PRECO_DESCENTRALIZADA, 0) TABELA_PRECO_DESCENTRALIZADA, P.UTILIZA_ORDEM_CARREGAMENTO,\n"
                                            "       P.CONSULTA_SINTEGRA, P.DIAS_MAXIMO_ENTREGA\n"
                                            "  FROM NOVRA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    MainTable->SQL.SetText(sqlLiberacoes(QString()));
    MainTable->AddField(QStringLiteral("DATA_VENCIMENTO"), TFieldType::DateTime);
    // Writes only columns of LIBERACAO_PRECO. Names and descriptions that the SELECT brings in
    // from joined tables are there for display.
    UPD_MainTable->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG#295*/ INTO NOVRA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE,\n"
        "       SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO,\n"
        "       COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA,\n"
        "       LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO, USUARIO)\n"
        "VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,\n"
        "       :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, :DATA_VENCIMENTO, :COMISSAO,\n"
        "       :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA,\n"
        "       :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO, :USUARIO)"));
    // Client, product, table, condition, date and the earlier prices are fixed at insert; a change
    // stores only the columns set here. The row is found by the id it had before editing.
    UPD_MainTable->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG#295*/ NOVRA_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :PRECO_LIBERADO, PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,\n"
        "       ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO, ALTERA_COMISSAO = :ALTERA_COMISSAO, COMISSAO = :COMISSAO,\n"
        "       VENDA_LIBERADA = :VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,\n"
        "       PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO, REDE = :REDE, USUARIO = :USUARIO\n"
        " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"));
    UPD_MainTable->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG#295*/ FROM NOVRA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"));
    MainTable->AfterInsert = [this](TDataSet *ds) { MainTableAfterInsert(ds); };
    MainTable->BeforePost = [this](TDataSet *ds) { MainTableBeforePost(ds); };
    MainTable->AfterOpen = [this](TDataSet *ds) { MainTableAfterOpen(ds); };

    auto *l = new QVBoxLayout(Panel_Client);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")));
    DBLookupComboBox1 = new TDBLookupComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->ListSource = DS_Empresa;
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");
    // activated fires on a choice made by the user, not on SetKeyValue, so FormShow can preselect
    // a company without starting a second search.
    QObject::connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int) { DBLookupComboBox1CloseUp(); });
    topo->addWidget(DBLookupComboBox1, 1);
    l->addLayout(topo);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Data"), 80);
    DBGrid1->AddColumn(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 180);
    DBGrid1->AddColumn(QStringLiteral("Produto"), QStringLiteral("Produto"), 200);
    DBGrid1->AddColumn(QStringLiteral("PRECO_ANTERIOR"), QStringLiteral("Anterior"), 90);
    DBGrid1->AddColumn(QStringLiteral("PRECO_LIBERADO"), QStringLiteral("Liberado"), 90);
    DBGrid1->AddColumn(QStringLiteral("Representante"), QStringLiteral("Representante"), 160);
    DBGrid1->OnTitleClick = [this](QObject *, int column) { CliqueTitulo(column); };
    // Double-click obeys the state of the change button, so it opens nothing when changing is
    // disabled.
    DBGrid1->OnDblClick = [this](QObject *) {
        if (B_Altera->isEnabled())
            B_AlteraClick(B_Altera);
    };
    Grid = DBGrid1;
    l->addWidget(DBGrid1, 1);

    auto *Panel2 = new TPanel(Panel_Client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *barra = new QHBoxLayout(Panel2);
    SpeedButton1 = new TSpeedButton(Panel2, QStringLiteral("Planilha de Liberação"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    barra->addWidget(SpeedButton1);
    barra->addStretch(1);
    l->addWidget(Panel2);
    resize(860, 480);
}

// Deletes the detail only if it is still bound to this list. A list created later replaces the
// detail with its own, and that one must survive.
TF_LiberacaoPreco::~TF_LiberacaoPreco()
{
    if (F_LiberacaoPrecoDetalhe && F_LiberacaoPrecoDetalhe->Lista == this) {
        delete F_LiberacaoPrecoDetalhe;
        F_LiberacaoPrecoDetalhe = nullptr;
    }
    if (F_LiberacaoPreco == this)
        F_LiberacaoPreco = nullptr;
}

void TF_LiberacaoPreco::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // There is one detail at a time: the newest list discards the previous one. The new one is
    // created without an owner, so the destructor of this form has to free it.
    delete F_LiberacaoPrecoDetalhe;
    F_LiberacaoPrecoDetalhe = CreateForm<TF_LiberacaoPrecoDetalhe>(nullptr);
    F_LiberacaoPrecoDetalhe->Lista = this;
    Q_Empresa->Open();
    DBLookupComboBox1->reloadList();
    // Starts with the first permitted company. With none, a null is bound, no parameter row comes
    // back and TabelaDescentralizada answers false.
    AbreParametros(Q_Empresa->IsEmpty() ? QVariant() : Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
}

void TF_LiberacaoPreco::FormShow()
{
    TF_EntryGrid5::FormShow();
    DBLookupComboBox1->SetKeyValue(EmpresaAtual());
    B_LocalizaClick(B_Localiza);
}

// With no company chosen the key converts to 0.
double TF_LiberacaoPreco::EmpresaSelecionada() const { return DBLookupComboBox1->KeyValue().toDouble(); }

// A closed or empty parameter query counts as not decentralised, and price tables are then looked
// up by number alone, without the company.
bool TF_LiberacaoPreco::TabelaDescentralizada() const
{
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
}

void TF_LiberacaoPreco::AbreParametros(const QVariant &empresa)
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_Parametros->Open();
}

// Reopens the list for the company in the combo box. The query must be closed before the new value
// is bound, or the old rows would stay.
void TF_LiberacaoPreco::B_LocalizaClick(QObject *s)
{
    TF_EntryGrid5::B_LocalizaClick(s);
    TWaitCursor espera;
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    MainTable->Open();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp()
{
    B_LocalizaClick(B_Localiza);
    AbreParametros(EmpresaSelecionada());
}

void TF_LiberacaoPreco::B_NovoClick(QObject *) { F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable); }

// An empty list has no row to change, so nothing is opened.
void TF_LiberacaoPreco::B_AlteraClick(QObject *)
{
    if (MainTable->IsEmpty())
        return;
    F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
}

void TF_LiberacaoPreco::B_ExcluiClick(QObject *)
{
    // The button state is tested as well because this method can be called without a click.
    if (!B_Exclui->isEnabled() || MainTable->IsEmpty())
        return;
    F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
    // The deletion may have emptied the list, so the buttons are brought in line with it.
    Ativa_Desativa_Botoes();
}

void TF_LiberacaoPreco::B_PrintClick(QObject *s)
{
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick(s);
}

void TF_LiberacaoPreco::SpeedButton1Click(QObject *)
{
    {
        // The inner block destroys the sheet before the list is read again. The global is reset
        // while the form still exists, so it is not left pointing at a deleted one.
        std::unique_ptr<TF_LiberacaoPrecoProduto> planilha(CreateForm<TF_LiberacaoPrecoProduto>(this));
        F_LiberacaoPrecoProduto = planilha.get();
        planilha->ShowModal();
        F_LiberacaoPrecoProduto = nullptr;
    }
    // Reopening shows releases changed meanwhile, still for the company bound by the last search.
    MainTable->Close();
    MainTable->Open();
}

// The display formats are set again on each open. Prices show four decimals, so 12.5 appears with
// 12 and 5000, and the commission shows two.
void TF_LiberacaoPreco::MainTableAfterOpen(TDataSet *ds)
{
    TF_EntryGrid5::MainTableAfterOpen(ds);
    for (const char *c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        campo(MainTable, c)->DisplayFormat = QStringLiteral("##,###,##0.0000");
    campo(MainTable, "COMISSAO")->DisplayFormat = QStringLiteral("##,###,##0.00");
}

// Fills a new release with its defaults. The id is drawn from the sequence here, before the row is
// saved, so an abandoned insert leaves a gap in the numbering.
void TF_LiberacaoPreco::MainTableAfterInsert(TDataSet *)
{
    campo(MainTable, "ID_LIBERACAO_PRECO")->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_LIBERACAO_PRECO")));
    campo(MainTable, "CODIGO_EMPRESA")->SetAsFloat(EmpresaSelecionada());
    // The date comes from the server rather than the workstation. An empty QTime makes the time
    // midnight.
    campo(MainTable, "DATA_VENCIMENTO")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    // A new release starts with VENDA_LIBERADA at 0, whereas the list query reads a stored null as
    // 1.
    for (const char *c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        campo(MainTable, c)->SetAsInteger(0);
    campo(MainTable, "USUARIO")->SetAsString(UsuarioBanco());
    // Only this calculation method goes on to copy the previous release; with any other value the
    // defaults above are all that is filled.
    if (ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C"))
        return;
    // The first row is the company's latest release on a table not cancelled: of two on the same
    // date with ids 7 and 9, it is 9. A null CANCELADO counts as not cancelled.
    auto q = NovaConsulta(sqlLiberacoes(QStringLiteral(" AND NVL(T.CANCELADO, 0) <> 1")));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    q->Open();
    if (q->IsEmpty())
        return;
    // Copies client, representative, table and condition together with their display names.
    // Product and prices are left for the user to enter.
    for (const char *c : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_ENTIDADE_REPRESENTANTE",
                          "Representante", "CODIGO_ENTIDADE_CLIENTE", "Cliente", "Número Tabela", "Tabela Preço", "Condição Pagamento",
                          "CODIGO_CONDICAO_PAGAMENTO"})
        campo(MainTable, c)->SetValue(campo(q.get(), c)->Value());
}

// Last gate before a release is written. Each failed check shows a message and calls Abort, which
// leaves by exception, so the row is not posted and stays open for correction. The order matters:
// the base price is refreshed before the bands judge the cut, and the approval mark is set from
// that result.
void TF_LiberacaoPreco::MainTableBeforePost(TDataSet *)
{
    // An empty or zero code is not treated as inactive and passes. Otherwise the code is
    // translated to the entity id, and only a result of 0 from EntidadeAtiva blocks the save.
    auto entidadeInativa = [](TField *codigo) {
        if (vazio(codigo) || codigo->AsFloat() == 0)
            return false;
        const QVariant id = BuscaValor(QStringLiteral("novra_ven.entidade"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("codigo_entidade"), QString(), codigo->Value());
        return EntidadeAtiva(id.toDouble()) == 0;
    };
    if (entidadeInativa(campo(MainTable, "CODIGO_ENTIDADE_CLIENTE"))) {
        Erro(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        Abort();
    }
    if (entidadeInativa(campo(MainTable, "CODIGO_ENTIDADE_REPRESENTANTE"))) {
        Erro(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        Abort();
    }
    // The detail may be absent or hidden when a row is posted, so focus moves only to a control
    // that can take it.
    auto foca = [](QWidget *w) {
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
    if (vazio(campo(MainTable, "SEQUENCIAL_PRODUTO"))) {
        Erro(QStringLiteral("Não foi informado o produto. Por favor, verifique!"));
        foca(F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit2 : nullptr);
        Abort();
    }
    // Only a missing price is refused here. A price of 0 goes on to the band check, where it
    // counts as a cut of 100 percent.
    if (campo(MainTable, "PRECO_LIBERADO")->IsNull()) {
        Erro(QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"));
        foca(F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit4 : nullptr);
        Abort();
    }
    // The table, then the table price a new release departs from: the bands judge the reduction
    // from that refreshed price, not from whatever the form held.
    auto tabela = NovaConsulta(QStringLiteral("SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.TIPO_PRECO FROM NOVRA_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :NUMERO")
                               + (TabelaDescentralizada() ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString()));
    tabela->ParamByName(QStringLiteral("NUMERO"))->SetValue(campo(MainTable, "Número Tabela")->Value());
    // Must follow the same condition that added :EMPRESA to the text above.
    if (TabelaDescentralizada())
        tabela->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo(MainTable, "CODIGO_EMPRESA")->Value());
    tabela->Open();
    if (tabela->IsEmpty()) {
        Erro(QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "));
        Abort();
    }
    TField *produto = campo(MainTable, "SEQUENCIAL_PRODUTO");
    TField *seqTabela = campo(MainTable, "SEQUENCIAL_TABELA_PRECO");
    const bool nova = MainTable->State() == TDataSetState::dsInsert;
    // An existing release keeps its original base price unless its product or table changes.
    // Otherwise a later change to the price table would alter the cut that was approved.
    if (nova || produto->Value() != produto->OldValue() || seqTabela->Value() != seqTabela->OldValue()) {
        const bool porQuantidade = campo(MainTable, "VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
        // The quantity is passed only for tables priced by quantity, otherwise 0. If no price is
        // found, the earlier prices already in the record stay.
        if (auto preco = ConsultaPrecoTabela(seqTabela->Value(), produto->Value(), campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")->Value(),
                                             porQuantidade ? campo(MainTable, "PESO_MINIMO_LIBERACAO")->AsFloat() : 0)) {
            campo(MainTable, "PRECO_ANTERIOR")->SetAsFloat(preco->preco);
            campo(MainTable, "PRECO_CUSTO_ANTERIOR")->SetAsFloat(preco->precoCusto);
        }
    }
    // Reset first, so a release once marked as outside the band loses the mark when its new price
    // no longer needs it.
    campo(MainTable, "LIBERADO_PRECO_FORA_ALCADA")->SetAsInteger(0);
    const double anterior = campo(MainTable, "PRECO_ANTERIOR")->AsFloat();
    const double liberado = campo(MainTable, "PRECO_LIBERADO")->AsFloat();
    // Only a cut needs approval: from 10.00 to 10.50, or an unchanged price, skips the bands,
    // while 10.00 to 9.00 is judged as 10 percent or 1.00.
    if (anterior > liberado) {
        const ResultadoFaixa r = VerificaFaixaLiberacao(anterior, liberado);
        if (r.aprovacao == Aprovacao::Recusada) {
            Aviso(r.mensagem);
            Abort();
        }
        if (r.aprovacao == Aprovacao::ForaDaFaixa)
            campo(MainTable, "LIBERADO_PRECO_FORA_ALCADA")->SetAsInteger(1);
    }
    // Whoever saves the release approves it.
    campo(MainTable, "USUARIO")->SetAsString(UsuarioBanco());
    // A UN table does not depend on the payment condition, so any value left in the field is
    // cleared. For the other types an empty condition fails the check and the save is refused.
    if (tabela->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() == QLatin1String("UN")) {
        campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    } else if (!CondicaoValidaTabela(campo(MainTable, "CODIGO_CLIENTE")->Value(), seqTabela->Value(),
                                     campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")->Value())) {
        Aviso(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
        Abort();
    }
    // Written as a negated comparison so that blank, zero and negative quantities are all refused.
    if (campo(MainTable, "VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1 && !(campo(MainTable, "PESO_MINIMO_LIBERACAO")->AsFloat() > 0)) {
        Erro(QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."));
        Abort();
    }
}
