/*
 * Edits one price release held in MainTable, turning the codes the user types into internal keys
 * and names and proposing values that follow from them. A search button writes the picked code
 * into its field and then calls that field's exit handler, so picked and typed codes share one
 * lookup. Representative and client lead to a price table and a condition; table, product,
 * condition and quantity lead to the previous price. FormShow binds the dataset, decides what may
 * be changed and, when vLiberacaoTelaPedido holds a request from an order, replays it through the
 * same handlers. A failed lookup ends in Abort, so the steps after it, in the handler or its
 * caller, do not run.
 */
#include "orders/U_LiberacaoPrecoDetalhe.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "orders/U_LiberacaoPreco.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace liberacao_preco;
using namespace clr;

namespace {
// Null and blanks count as empty, but a zero does not: a code field holding 0 is treated as
// filled.
bool vazio(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }
}  // namespace

// Controls are tied to DS_MainTable by field name here, but the data source has no dataset yet;
// FormShow gives it MainTable. Until then no handler that reads a field may run.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    SetCaption(QStringLiteral("Detalhes da Liberação de Preço"));
    DS_MainTable = new TDataSource(this);
    Q_Entidade = NovaQuery(this, QStringLiteral("Q_Entidade"),
                           QStringLiteral("SELECT /*PRG#295*/ E.ID_ENTIDADE, E.FANTASIA FROM NOVRA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));

    auto *l = new QVBoxLayout(Panel_Client);
    // The pointer is taken by reference, so the call fills the form's member as well as creating
    // the panel. The layout it returns belongs to that panel.
    auto painel = [&](TPanel *&p, const char *nome) {
        p = new TPanel(Panel_Client);
        p->setObjectName(QString::fromLatin1(nome));
        l->addWidget(p);
        return new QGridLayout(p);
    };
    auto edit = [&](QWidget *pai, TDBEdit *&e, const char *nome, const char *campo) {
        e = new TDBEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_MainTable);
        e->SetDataField(QString::fromUtf8(campo));
        return e;
    };
    auto texto = [&](QWidget *pai, TDBText *&t, const char *nome, const char *campo) {
        t = new TDBText(pai);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(DS_MainTable);
        t->SetDataField(QString::fromUtf8(campo));
        return t;
    };
    auto botao = [&](QWidget *pai, TSpeedButton *&b, const char *nome, const char *dica) {
        b = new TSpeedButton(pai, QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    auto check = [&](QWidget *pai, TDBCheckBox *&c, const char *nome, const char *titulo, const char *campo) {
        c = new TDBCheckBox(pai, QString::fromUtf8(titulo));
        c->setObjectName(QString::fromLatin1(nome));
        c->SetDataSource(DS_MainTable);
        c->SetDataField(QString::fromUtf8(campo));
        return c;
    };

    QGridLayout *g1 = painel(Panel1, "Panel1");
    struct Linha {
        const char *rotulo;
        TDBEdit **edit;
        const char *nomeEdit, *campo;
        TDBText **texto;
        const char *nomeTexto, *campoTexto;
        TSpeedButton **botao;
        const char *nomeBotao, *dica;
    };
    // The rows hold the addresses of the members, which are still unset here; the loop below
    // creates the controls and stores them through those addresses. The order follows the
    // dependencies: the table search needs the representative, the condition search needs client
    // and table, and the product search needs the table.
    const Linha linhas[] = {
        {"Representante", &DBEdit3, "DBEdit3", "CODIGO_ENTIDADE_REPRESENTANTE", &DBText3, "DBText3", "Representante", &SpeedButton2, "SpeedButton2", "Pesquisa Representantes"},
        {"Cliente", &DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_CLIENTE", &DBText1, "DBText1", "Cliente", &SpeedButton8, "SpeedButton8", "Pesquisa Clientes"},
        {"Tabela de Preço", &DBEdit5, "DBEdit5", "Número Tabela", &DBText5, "DBText5", "Tabela Preço", &SpeedButton3, "SpeedButton3", "Pesquisa Tabela de Preços"},
        {"Condição", &DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", &DBText6, "DBText6", "Condição Pagamento", &SpeedButton4, "SpeedButton4",
         "Pesquisa Condições de Pagamento"},
        {"Produto", &DBEdit2, "DBEdit2", "CODIGO_PRODUTO", &DBText2, "DBText2", "Produto", &SpeedButton1, "SpeedButton1", "Pesquisa Produtos"},
    };
    int r = 0;
    for (const Linha &x : linhas) {
        g1->addWidget(new TLabel(Panel1, QString::fromUtf8(x.rotulo)), r, 0);
        g1->addWidget(edit(Panel1, *x.edit, x.nomeEdit, x.campo), r, 1);
        g1->addWidget(botao(Panel1, *x.botao, x.nomeBotao, x.dica), r, 2);
        g1->addWidget(texto(Panel1, *x.texto, x.nomeTexto, x.campoTexto), r, 3);
        // Copied into locals because the key handler outlives the loop and its row; it captures
        // the button pointer by value.
        TDBEdit *e = *x.edit;
        TSpeedButton *b = *x.botao;
        e->OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            // F3 acts as the search button beside the edit, and the enabled test keeps it from
            // opening a search on a release whose header is locked.
            if (key == VK_F3 && b->isEnabled())
                b->Click();
        };
        ++r;
        // The client row is followed by a row for its check box, which takes a grid row of its
        // own. With the client in row 1, r is already 2 here, the check goes to row 2 and the
        // price table to row 3.
        if (x.edit == &DBEdit1)
            g1->addWidget(check(Panel1, ckhLiberarRede, "ckhLiberarRede", "Liberar Rede", "REDE"), r++, 1);
    }
    g1->addWidget(new TLabel(Panel1, QStringLiteral("Data")), r, 0);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(Panel1);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDBDateTimeEdit1->SetDataSource(DS_MainTable);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    g1->addWidget(AdrockDBDateTimeEdit1, r, 1);

    QGridLayout *g2 = painel(Panel2, "Panel2");
    g2->addWidget(new TLabel(Panel2, QStringLiteral("Quantidade Prevista")), 0, 0);
    g2->addWidget(edit(Panel2, DBEdit9, "DBEdit9", "PESO_MINIMO_LIBERACAO"), 0, 1);

    QGridLayout *g3 = painel(Panel3, "Panel3");
    g3->addWidget(new TLabel(Panel3, QStringLiteral("Preço Anterior")), 0, 0);
    g3->addWidget(texto(Panel3, DBText4, "DBText4", "PRECO_ANTERIOR"), 0, 1);
    g3->addWidget(new TLabel(Panel3, QStringLiteral("Preço Liberado")), 1, 0);
    g3->addWidget(edit(Panel3, DBEdit4, "DBEdit4", "PRECO_LIBERADO"), 1, 1);
    g3->addWidget(check(Panel3, DBChk_VendaLiberada, "DBChk_VendaLiberada", "Forçar Venda Liberada", "VENDA_LIBERADA"), 1, 2);
    DBChk_VendaLiberada->setToolTip(QStringLiteral("A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    g3->addWidget(new TLabel(Panel3, QStringLiteral("Preço Custo Anterior")), 2, 0);
    g3->addWidget(texto(Panel3, DBText8, "DBText8", "PRECO_CUSTO_ANTERIOR"), 2, 1);
    g3->addWidget(new TLabel(Panel3, QStringLiteral("Preço Custo Liberado")), 3, 0);
    g3->addWidget(edit(Panel3, DBEdit8, "DBEdit8", "PRECO_CUSTO_LIBERADO"), 3, 1);
    g3->addWidget(check(Panel3, cxDBCheckBox1, "cxDBCheckBox1", "Altera Preço Custo", "ALTERA_PRECO_CUSTO"), 3, 2);
    g3->addWidget(new TLabel(Panel3, QStringLiteral("Comissão")), 4, 0);
    g3->addWidget(edit(Panel3, DBEdit7, "DBEdit7", "COMISSAO"), 4, 1);
    g3->addWidget(check(Panel3, AdrockDBCheckBox1, "AdrockDBCheckBox1", "Altera Comissão", "ALTERA_COMISSAO"), 4, 2);
    g3->addWidget(new TLabel(Panel3, QStringLiteral("Usuário Liberação")), 5, 0);
    g3->addWidget(texto(Panel3, DBText7, "DBText7", "USUARIO"), 5, 1);

    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    SpeedButton8->OnClick = [this](QObject *s) { SpeedButton8Click(s); };
    SpeedButton3->OnClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject *s) { SpeedButton4Click(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    DBEdit5->OnExit = [this](QObject *s) { DBEdit5Exit(s); };
    DBEdit6->OnExit = [this](QObject *s) { DBEdit6Exit(s); };
    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    AdrockDBDateTimeEdit1->OnExit = [this](QObject *s) { AdrockDBDateTimeEdit1Exit(s); };
    // The expected quantity shares the date's handler because it also affects the previous price;
    // the handler ignores its sender.
    DBEdit9->OnExit = [this](QObject *s) { AdrockDBDateTimeEdit1Exit(s); };
    DBEdit4->OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    AdrockDBCheckBox1->OnClick = [this](QObject *s) { AdrockDBCheckBox1Click(s); };
    cxDBCheckBox1->OnClick = [this](QObject *s) { cxDBCheckBox1Click(s); };
    FirstTabField = DBEdit3;
    resize(620, 520);
}

// Names are read as UTF-8 so that accented ones such as "Número Tabela" match. MainTable must be
// set, as it is not tested here, unlike in inserindo and editando.
TField *TF_LiberacaoPrecoDetalhe::campo(const char *nome) const { return MainTable->FieldByName(QString::fromUtf8(nome)); }
bool TF_LiberacaoPrecoDetalhe::inserindo() const { return MainTable && MainTable->State() == TDataSetState::dsInsert; }
bool TF_LiberacaoPrecoDetalhe::editando() const
{
    return MainTable && (MainTable->State() == TDataSetState::dsInsert || MainTable->State() == TDataSetState::dsEdit);
}
// Called before a handler writes fields, since a dataset that is only browsing does not take
// values. A record being inserted stays an insert.
void TF_LiberacaoPrecoDetalhe::garanteEdicao()
{
    if (!editando())
        MainTable->Edit();
}
// With no list behind the form, tables are treated as shared between companies and the queries get
// no company filter.
bool TF_LiberacaoPrecoDetalhe::descentralizada() const { return Lista && Lista->TabelaDescentralizada(); }
QVariant TF_LiberacaoPrecoDetalhe::empresaLista() const { return Lista ? QVariant(Lista->EmpresaSelecionada()) : EmpresaAtual(); }
// The controls that say what the release applies to. FormShow opens them for a new release only,
// and CarregaDadosPedido locks them; prices and commission are left out, so they can still change
// on an existing release.
QList<QWidget *> TF_LiberacaoPrecoDetalhe::cabecalho() const
{
    return {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9, AdrockDBDateTimeEdit1};
}

// ---- Searches ----

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(QObject *)
{
    SetActiveControl(DBEdit3);
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#295*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" FROM NOVRA_VEN.V_ENTIDADE E0\n"
                       "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = E0.ID_ENTIDADE\n"
                       "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE ORDER BY E.FANTASIA"),
        {}, 1, 2, 3);
    // A search closed without a choice leaves before garanteEdicao, so the record is not put into
    // edit for nothing.
    if (v.isNull() || v.toString().isEmpty())
        return;
    garanteEdicao();
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(v);
    // Writing the field from code does not make the edit lose focus, so the exit handler is called
    // by hand to find the internal key and name.
    DBEdit3Exit(DBEdit3);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(QObject *)
{
    SetActiveControl(DBEdit1);
    // The filter uses the internal CODIGO_REPRESENTANTE that DBEdit3Exit works out, not the entity
    // code on screen. While it is null the comparison matches no row and the search is empty.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#295*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
                       "  FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
                       "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                       "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                       " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE ORDER BY E.FANTASIA"),
        {{QStringLiteral("REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->Value()}}, 1, 2, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    garanteEdicao();
    campo("CODIGO_ENTIDADE_CLIENTE")->SetValue(v);
    DBEdit1Exit(DBEdit1);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(QObject *)
{
    SetActiveControl(DBEdit5);
    // NVL makes a null CANCELADO count as 0, so a table never marked is listed; without it the
    // comparison with null would drop the row.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#295*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\" FROM NOVRA_VEN.TABELA_PRECO T\n"
                       "  JOIN NOVRA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                       " WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1")
            + (descentralizada() ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString()),
        {{QStringLiteral("REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->Value()}, {QStringLiteral("EMPRESA"), empresaLista()}}, 1, 1, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    garanteEdicao();
    campo("Número Tabela")->SetValue(v);
    DBEdit5Exit(DBEdit5);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(QObject *)
{
    SetActiveControl(DBEdit6);
    // The list comes from the same rule that DBEdit6Exit checks, so client and table must already
    // be resolved to their internal keys.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        SqlCondicoesValidas(), {{QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE")->Value()}, {QStringLiteral("TABELA"), campo("SEQUENCIAL_TABELA_PRECO")->Value()}}, 2,
        1, 3);
    if (v.isNull() || v.toString().isEmpty())
        return;
    garanteEdicao();
    campo("CODIGO_CONDICAO_PAGAMENTO")->SetValue(v);
    DBEdit6Exit(DBEdit6);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(QObject *)
{
    SetActiveControl(DBEdit2);
    // DISTINCT shows a product once even if the table holds several price rows for it.
    const QVariant v = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG#295*/ DISTINCT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM NOVRA_VEN.PRODUTO P\n"
                       "  JOIN NOVRA_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                       " WHERE IP.SEQUENCIAL_TABELA_PRECO = :TABELA ORDER BY P.DESCRICAO"),
        {{QStringLiteral("TABELA"), campo("SEQUENCIAL_TABELA_PRECO")->Value()}}, 1, 2, 1);
    if (v.isNull() || v.toString().isEmpty())
        return;
    garanteEdicao();
    campo("CODIGO_PRODUTO")->SetValue(v);
    DBEdit2Exit(DBEdit2);
}

// ---- Lookups ----

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(QObject *)
{
    TField *f = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // A null or zero code skips the lookup, and so does a dataset without changes, so merely
    // tabbing through the field does not repeat the queries.
    if (!f->IsNull() && f->AsFloat() != 0 && DataSetModificado(MainTable)) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(f->Value());
        Q_Entidade->Open();
        const QVariant id = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        const QVariant codigo = id.isNull() ? QVariant()
                                            : BuscaValor(QStringLiteral("NOVRA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                                         QStringLiteral("ID_ENTIDADE"), QString(), id);
        // The key is written before it is tested, so an unknown code replaces the former
        // representative's key with null instead of leaving it beside the new code.
        campo("CODIGO_REPRESENTANTE")->SetValue(codigo);
        if (codigo.isNull()) {
            Aviso(QStringLiteral("Representante não cadastrado!"));
            SetActiveControl(DBEdit3);
            Abort();
        }
        campo("Representante")->SetValue(Q_Entidade->FieldByName(QStringLiteral("FANTASIA"))->Value());
        if (EntidadeAtiva(id.toDouble()) == 0) {
            Erro(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
            Abort();
        }
    }
    // Also called when the client is left, so it does not matter which of the two codes is filled
    // first.
    SugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(QObject *)
{
    TField *f = campo("CODIGO_ENTIDADE_CLIENTE");
    if (!f->IsNull() && !f->AsString().trimmed().isEmpty() && DataSetModificado(MainTable)) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(f->Value());
        Q_Entidade->Open();
        const QVariant id = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        const QVariant codigo =
            id.isNull() ? QVariant() : BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("ID_ENTIDADE"), QString(), id);
        campo("CODIGO_CLIENTE")->SetValue(codigo);
        if (codigo.isNull()) {
            Aviso(QStringLiteral("Cliente não cadastrado!"));
            SetActiveControl(DBEdit1);
            Abort();
        }
        campo("Cliente")->SetValue(Q_Entidade->FieldByName(QStringLiteral("FANTASIA"))->Value());
        // Client code 0 is looked up like any other but is not tested for being inactive. For the
        // representative, a 0 skips the whole lookup.
        if (f->AsFloat() != 0 && EntidadeAtiva(id.toDouble()) == 0) {
            Erro(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
            Abort();
        }
    }
    SugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(QObject *)
{
    // The test reads the edit's text, not the field, so code that sets the field must set the text
    // too before calling this; CarregaDadosPedido does so.
    const QString numero = DBEdit5->Text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0") || !DataSetModificado(MainTable))
        return;
    auto q = NovaConsulta(SqlTabelaPorNumero(descentralizada()));
    q->ParamByName(QStringLiteral("NUMERO"))->SetValue(campo("Número Tabela")->Value());
    // The parameter is bound under the same test that puts the company into the SQL, as it does
    // not exist in the other form of the query.
    if (descentralizada())
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    q->Open();
    if (q->IsEmpty()) {
        Aviso(QStringLiteral("Tabela de preço não cadastrada!"));
        SetActiveControl(DBEdit5);
        Abort();
    }
    campo("SEQUENCIAL_TABELA_PRECO")->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    campo("Tabela Preço")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    // A table with TIPO_PRECO "UN" takes no payment condition: the condition is cleared and
    // locked. Another value, or null, which reads as an empty text, leaves it open.
    HabilitaCondicao(q->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() != QLatin1String("UN"));
    HabilitaQuantidadePrevista(q->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(QObject *)
{
    TField *codigo = campo("CODIGO_CONDICAO_PAGAMENTO");
    // The condition may be left empty: blanks become null and no check against the table is made.
    if (codigo->AsString().trimmed().isEmpty()) {
        codigo->Clear();
        return;
    }
    const QString texto = DBEdit6->Text().trimmed();
    if (!texto.isEmpty() && texto != QLatin1String("0") && DataSetModificado(MainTable)) {
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                  QString(), codigo->Value()));
        campo("Condição Pagamento")
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(),
                                  codigo->Value()));
    }
    // Checked even when the condition itself was not changed, because the client or the table may
    // have been. It compares the internal key, which is why the lookup above must come first.
    if (!CondicaoValidaTabela(campo("CODIGO_CLIENTE")->Value(), campo("SEQUENCIAL_TABELA_PRECO")->Value(), campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value())) {
        Aviso(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
        // Code, description and key are cleared together so that none of them keeps pointing at
        // the refused condition.
        for (const char *c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            campo(c)->Clear();
        Abort();
    }
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(QObject *)
{
    if (!DBEdit2->Text().trimmed().isEmpty()) {
        const QVariant seq = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QString(),
                                        campo("CODIGO_PRODUTO")->Value());
        campo("SEQUENCIAL_PRODUTO")->SetValue(seq);
        if (seq.isNull()) {
            Aviso(QStringLiteral("Produto não cadastrado!"));
            SetActiveControl(DBEdit2);
            Abort();
        }
        campo("Produto")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), seq));
    }
    // The product decides the previous price, so the price is read again once its key is in place.
    AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(QObject *)
{
    // Only a release being inserted takes prices from the table. An existing one keeps the
    // previous price it was granted against, even if the table has changed since.
    if (!inserindo())
        return;
    // isVisibleTo tells whether the panel would show once the form does, so the answer is right
    // while FormShow is still running, when isVisible could be false. A hidden panel means the
    // quantity plays no part and 0 is used.
    const double quantidade = Panel2->isVisibleTo(this) ? campo("PESO_MINIMO_LIBERACAO")->AsFloat() : 0;
    const auto preco = ConsultaPrecoTabela(campo("SEQUENCIAL_TABELA_PRECO")->Value(), campo("SEQUENCIAL_PRODUTO")->Value(),
                                           campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value(), quantidade);
    if (!preco)
        return;
    campo("PRECO_ANTERIOR")->SetAsFloat(preco->preco);
    campo("PRECO_CUSTO_ANTERIOR")->SetAsFloat(preco->precoCusto);
    campo("VENDA_LIBERADA")->SetValue(preco->vendaLiberada);
}

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(QObject *)
{
    // Only a reduction needs approval. With a previous price of 10.00, a released 10.00 or 10.50
    // returns at once, while 9.00 is judged against the user's bands.
    const double anterior = campo("PRECO_ANTERIOR")->AsFloat();
    const double liberado = campo("PRECO_LIBERADO")->AsFloat();
    if (!(anterior > liberado))
        return;
    // Only a warning: the save judges again.
    const ResultadoFaixa r = VerificaFaixaLiberacao(anterior, liberado);
    // A reduction outside the bands that the user's right allows gives no message here; only a
    // refusal does.
    if (r.aprovacao == Aprovacao::Recusada)
        Aviso(r.mensagem);
}

void TF_LiberacaoPrecoDetalhe::regraCheck(TDBCheckBox *check, TDBEdit *edit, const char *valor)
{
    // The value can be typed only while its check is ticked. Unticking writes 0, but only in
    // insert or edit, so showing a release that is just being browsed does not change it.
    if (check->isChecked()) {
        edit->setEnabled(true);
        SetColor(edit, clWindow);
        if (isVisible())
            edit->setFocus();
    } else {
        edit->setEnabled(false);
        SetColor(edit, clBtnFace);
        if (editando())
            campo(valor)->SetAsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(QObject *)
{
    // Ativo is false until FormShow has bound the dataset and again after closing, so a click
    // raised in between does not move the focus or write to a field.
    if (Ativo)
        regraCheck(AdrockDBCheckBox1, DBEdit7, "COMISSAO");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(QObject *)
{
    if (Ativo)
        regraCheck(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO");
}

// ---- Proposals ----

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao()
{
    if (vazio(campo("CODIGO_ENTIDADE_REPRESENTANTE")) || vazio(campo("CODIGO_ENTIDADE_CLIENTE")))
        return;
    // The table comes first because the condition query reads the SEQUENCIAL_TABELA_PRECO it has
    // just proposed.
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco()
{
    const QString porEmpresa = descentralizada() ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    // The client's default table sorts first, and the first row is the one proposed. For PADRAO
    // values of null, 1 and 0 the row with 1 wins; NVL keeps the null from sorting ahead of it.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM NOVRA_FIN.CLIENTE_TABELA_PRECO CT\n"
                                         "  JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO\n"
                                         " WHERE CT.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1")
                          + porEmpresa + QStringLiteral(" ORDER BY NVL(CT.PADRAO, 0) DESC"));
    q->ParamByName(QStringLiteral("CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    if (descentralizada())
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    q->Open();
    // Key, number and description are written together so that the three always describe the same
    // table.
    auto define = [this](TQuery *t) {
        garanteEdicao();
        campo("SEQUENCIAL_TABELA_PRECO")->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        campo("Número Tabela")->SetValue(t->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
        campo("Tabela Preço")->SetValue(t->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    };
    // A table linked to the client replaces one already in the release, whereas the
    // representative's table below is proposed only while the number is empty.
    if (!q->IsEmpty()) {
        define(q.get());
        return;
    }
    if (!vazio(campo("Número Tabela")) || vazio(campo("CODIGO_REPRESENTANTE")))
        return;
    auto r = NovaConsulta(QStringLiteral("SELECT /*PRG#295*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM NOVRA_VEN.TABELA_PRECO T\n"
                                         "  JOIN NOVRA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                                         " WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1")
                          + porEmpresa);
    r->ParamByName(QStringLiteral("REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
    if (descentralizada())
        r->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    r->Open();
    // With two or more tables there is no ground for choosing one, so the user is left to search.
    if (r->RecordCount() == 1)
        define(r.get());
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento()
{
    auto abre = [this](bool principal) {
        auto q = NovaConsulta(SqlCondicoesValidas(principal));
        q->ParamByName(QStringLiteral("CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
        q->ParamByName(QStringLiteral("TABELA"))->SetValue(campo("SEQUENCIAL_TABELA_PRECO")->Value());
        q->Open();
        return q;
    };
    auto define = [this](TQuery *q) {
        garanteEdicao();
        campo("CODIGO_CONDICAO_PAGAMENTO")->SetValue(q->FieldByName(QStringLiteral("Código"))->Value());
        campo("Condição Pagamento")->SetValue(q->FieldByName(QStringLiteral("Descrição"))->Value());
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value());
    };
    auto todas = abre(false);
    // A single accepted condition is taken without asking whether it is the main one. With three
    // accepted, the second query narrows them and its first row is proposed; if it returns
    // nothing, the condition stays as it was.
    if (todas->RecordCount() == 1) {
        define(todas.get());
        return;
    }
    auto principal = abre(true);
    if (!principal->IsEmpty())
        define(principal.get());
}

void TF_LiberacaoPrecoDetalhe::HabilitaCondicao(bool habilita)
{
    if (!habilita) {
        garanteEdicao();
        for (const char *c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            campo(c)->Clear();
    }
    // The read-only state is also a signal: CarregaDadosPedido looks at it to know whether the
    // table takes a condition.
    DBEdit6->setReadOnly(!habilita);
    SetColor(DBEdit6, habilita ? clWindow : clMenu);
    SpeedButton4->setEnabled(habilita);
}

void TF_LiberacaoPrecoDetalhe::HabilitaQuantidadePrevista(bool habilita)
{
    // Visibility is more than appearance, as the price lookup uses the quantity only when this
    // panel shows.
    Panel2->setVisible(habilita);
    if (!habilita && editando())
        campo("PESO_MINIMO_LIBERACAO")->Clear();
    // The flag is kept in the release, so FormShow can restore the panel without reading the table
    // again. Both writes need insert or edit, since FormShow also calls this for a record being
    // browsed.
    if (editando())
        campo("VARIACAO_UNIDADE_VENDIDA")->SetAsInteger(habilita ? 1 : 0);
}

void TF_LiberacaoPrecoDetalhe::CarregaDadosPedido()
{
    // Uses the first request in the vector, which must not be empty; FormShow tests that before
    // calling.
    const TLiberacaoTelaPedido &r = vLiberacaoTelaPedido.front();
    // An existing release takes only the new released price from the order; its other fields stay
    // as saved.
    if (!inserindo()) {
        garanteEdicao();
        campo("PRECO_LIBERADO")->SetAsFloat(r.PRECO_LIBERADO);
    } else {
        // The company goes first because the table lookups filter by it when tables belong to
        // companies. From here the order of steps matters, as each exit handler relies on keys
        // resolved by earlier ones.
        campo("CODIGO_EMPRESA")->SetAsFloat(r.CODIGO_EMPRESA);
        // The request's value is written to the entity code field, and DBEdit3Exit derives the
        // release's own CODIGO_REPRESENTANTE from it. The client below works the same way.
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsFloat(r.CODIGO_REPRESENTANTE);
        DBEdit3Exit(DBEdit3);
        campo("CODIGO_ENTIDADE_CLIENTE")->SetAsFloat(r.CODIGO_CLIENTE);
        DBEdit1Exit(DBEdit1);
        // Written after the client's handler, so the order's table replaces the one that handler
        // may have proposed.
        campo("Número Tabela")->SetAsFloat(r.NUMERO_TABELA);
        DBEdit5->SetText(campo("Número Tabela")->AsString());
        DBEdit5Exit(DBEdit5);
        campo("CODIGO_PRODUTO")->SetAsFloat(r.CODIGO_PRODUTO);
        DBEdit2->SetText(campo("CODIGO_PRODUTO")->AsString());
        DBEdit2Exit(DBEdit2);
        // Must follow DBEdit2Exit, which writes the table's prices into the same fields.
        campo("PRECO_ANTERIOR")->SetAsFloat(r.PRECO_ANTERIOR);
        campo("PRECO_LIBERADO")->SetAsFloat(r.PRECO_LIBERADO);
        campo("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(r.DATA, QTime()));
        campo("COMISSAO")->SetAsFloat(r.COMISSAO);
        campo("ALTERA_COMISSAO")->SetAsFloat(r.ALTERA_COMISSAO);
        campo("PRECO_CUSTO_ANTERIOR")->SetAsFloat(r.PRECO_CUSTO_ANTERIOR);
        campo("PRECO_CUSTO_LIBERADO")->SetAsFloat(r.PRECO_CUSTO_LIBERADO);
        campo("ALTERA_PRECO_CUSTO")->SetAsFloat(r.ALTERA_PRECO_CUSTO);
        campo("VENDA_LIBERADA")->SetAsFloat(r.VENDA_LIBERADA);
        campo("LIBERADO_PRECO_FORA_ALCADA")->SetAsFloat(r.LIBERADO_PRECO_FORA_ALCADA);
        campo("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(r.SEQUENCIAL_ITEM_PEDIDO);
        // DBEdit5Exit has already locked the condition if the table takes none; filling it then
        // would undo the clearing.
        if (!DBEdit6->isReadOnly()) {
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsFloat(r.SEQUENCIAL_CONDICAO_PAGAMENTO);
            campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6->SetText(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit(DBEdit6);
        }
        // The price is read again now that the condition is known. Where the table gives a price,
        // it replaces the previous prices and VENDA_LIBERADA copied from the order; otherwise the
        // order's values stay.
        AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
        if (Panel2->isVisibleTo(this)) {
            // The quantity can change the price found, so the lookup is repeated after it is set.
            campo("PESO_MINIMO_LIBERACAO")->SetAsFloat(r.PESO_MINIMO_LIBERACAO);
            AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
        }
        // Runs last, when both prices are final, so the warning concerns the reduction that will
        // be saved.
        DBEdit4Exit(DBEdit4);
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    // Locked after the replay, for new and existing releases alike, so the release keeps matching
    // the order item it was asked for.
    for (QWidget *w : cabecalho()) {
        w->setEnabled(false);
        SetColor(w, clBtnFace);
    }
    for (QWidget *b : std::initializer_list<QWidget *>{SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(false);
}

// ---- Show and close ----

void TF_LiberacaoPrecoDetalhe::FormShow()
{
    DS_MainTable->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow();
    const bool novo = inserindo();
    for (QWidget *w : cabecalho()) {
        // Enabling first undoes the lock that an earlier order request may have left on this form.
        w->setEnabled(true);
        // For an existing release a line edit becomes read-only, so its text can still be
        // selected, while a control of another type is disabled.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(!novo);
        else
            w->setEnabled(novo);
        SetColor(w, clWindow);
    }
    for (QWidget *b : std::initializer_list<QWidget *>{SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(novo);
    B_Novo->setEnabled(true);
    Novo1->setEnabled(true);
    // Set only after the dataset is bound. The two rules are then applied directly, because clicks
    // that came during the binding were ignored.
    Ativo = true;
    regraCheck(AdrockDBCheckBox1, DBEdit7, "COMISSAO");
    regraCheck(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO");
    HabilitaQuantidadePrevista(campo("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1);
    // Comes after the general setup because it locks controls which that setup has just enabled.
    if (!vLiberacaoTelaPedido.empty())
        CarregaDadosPedido();
    // A release asked from an order item is read-only when reached from the visible list.
    const bool livre = !(Lista && Lista->isVisible()) || vazio(campo("SEQUENCIAL_ITEM_PEDIDO"));
    // Disabling a panel also disables the controls in it, whatever their own state. With the list
    // visible and SEQUENCIAL_ITEM_PEDIDO filled the three are locked; with the list hidden, as
    // when there is no list, they stay open.
    for (TPanel *p : {Panel1, Panel2, Panel3})
        p->setEnabled(livre);
    // A read-only edit can still take the focus, but one disabled by the order request or by its
    // panel cannot.
    if (DBEdit3->isEnabled() && DBEdit3->isVisible())
        SetActiveControl(DBEdit3);
}

void TF_LiberacaoPrecoDetalhe::FormClose(TCloseAction &action)
{
    TF_DetailGrid5::FormClose(action);
    Ativo = false;
}
