// The order detail's header lookups: category, price table, payment condition and charge
// species, each with its search, F3 and exit check, the customer's order number written at once,
// and the automatic start of the items once the header of a new order is complete.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

void cor(QWidget *w, bool habilitado) { SetColor(w, habilitado ? clr::clWindow : clr::clMenu); }

// This only shows the message and returns. Callers that must stop the user follow it with Abort(),
// so a new check that calls aviso alone lets the rest of its handler run.
void aviso(const QString &texto)
{
    MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
}

// Goes through text and double, so a fraction is cut toward zero: "12.7" gives 12. Null, blank or
// non-numeric input gives 0 instead of null, so a search bound with it gets a number to compare.
QVariant inteiro(const QVariant &v)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(qint64(d)) : QVariant(0);
}

// No list form, a closed parameter query and an absent column all give 0, the same answer as a
// parameter that is switched off. Callers that test for 0 therefore take their "off" branch in
// those cases too.
int parametro(TF_DigitacaoPedido *l, const char *nome)
{
    if (!l || !l->Q_Parametros->Active())
        return 0;
    TField *f = l->Q_Parametros->FindField(QString::fromLatin1(nome));
    return f ? f->AsInteger() : 0;
}

}  // namespace

// Connects each header edit and button to its handler. The handlers rely on this: a lookup button
// writes the picked code and then calls the exit handler itself, so a picked code and a typed one
// go through the same checks.
void TF_DigitacaoPedidoDetalhe::ligaCabecalho()
{
    // Builds one key handler per button, holding the button's pointer by value. F3 goes through
    // Click(), so it behaves as a mouse click would, and the isEnabled() test means that disabling
    // a button also switches off its shortcut.
    auto f3 = [](TSpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && b->isEnabled())
                b->Click();
        };
    };
    DBEdit3->OnKeyDown = f3(b_categoria);
    DBEdit5->OnKeyDown = f3(b_tabela_preco);
    DBEdit6->OnKeyDown = f3(b_condicao_pagamento);
    DBEdit11->OnKeyDown = f3(b_especie_cobranca);
    DBEdit4->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit4KeyDown(s, k, m); };
    // Keeps the client's entity code as it stood on entry, because typing overwrites the field and
    // the previous value could not be read from it afterwards.
    DBEdit4->OnEnter = [this](QObject *) {
        if (MainTable)
            vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
    };
    DBEdit4->OnExit = [this](QObject *s) { DBEdit4Exit(s); };
    DBEdit3->OnExit = [this](QObject *s) { DBEdit3Exit(s); };
    DBEdit5->OnExit = [this](QObject *s) { DBEdit5Exit(s); };
    DBEdit6->OnExit = [this](QObject *s) { DBEdit6Exit(s); };
    DBEdit11->OnExit = [this](QObject *s) { DBEdit11Exit(s); };
    DBEdit12->OnExit = [this](QObject *s) { DBEdit12Exit(s); };
    B_Cliente->OnClick = [this](QObject *s) { B_ClienteClick(s); };
    b_categoria->OnClick = [this](QObject *s) { B_CategoriaClick(s); };
    b_tabela_preco->OnClick = [this](QObject *s) { B_TabelaPrecoClick(s); };
    b_condicao_pagamento->OnClick = [this](QObject *s) { B_CondicaoPagamentoClick(s); };
    b_especie_cobranca->OnClick = [this](QObject *s) { B_EspeciePagamentoClick(s); };
}

// The exit checks call this after setting their own flag, so the header can be filled in any
// order: whichever check completes the set of flags starts the items. It does nothing for an order
// that is not being inserted, or while preenchendoCliente is set.
void TF_DigitacaoPedidoDetalhe::InicioAutomaticoItens()
{
    if (!inserindo() || preenchendoCliente)
        return;
    // One false flag is enough to hold the start back. For example, a category that asks for a
    // return note sets NotaDevolucao_Ok to false, and the items wait even if the other flags are
    // true.
    if (!(Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK
          && NotaDevolucao_Ok && QuantidadePrevista_OK))
        return;
    // Uses the button's own click, so the automatic start takes the same path as a user pressing
    // it.
    B_Adiciona->Click();
    TF_DigitacaoPedido *l = lista();
    // An order list opened with origin "BO" also gets its extra group and menu entries. The group
    // is shown in every situation but is enabled only while the order is not "Faturado".
    if (l && l->origem == QLatin1String("BO")) {
        gbAdicionaItensBO->setVisible(true);
        miIncluirProdutoBoletim->setVisible(true);
        miIncluirProdutoComposicao->setVisible(true);
        HabilitaControles(gbAdicionaItensBO, campo("SITUACAO_PED")->AsString() != QLatin1String("Faturado"));
    }
}

// Accepts null, which clears the description and gives "Não há" as the minimum instalment. With
// VALIDA_MINIMO_PARCELAS equal to "1" and a minimum of 1500, the text is 1500 with a thousands
// separator and two decimals; with any other value the amount is ignored.
void TF_DigitacaoPedidoDetalhe::especieDoRegistro(TParams *p)
{
    campo("DESCRICAO_ESPECIE_COBRANCA")->SetValue(p ? p->ParamByName(QStringLiteral("DESCRICAO"))->Value() : QVariant());
    // Looked up with FindField because this column may be missing from the main query; in that
    // case only the description is filled.
    if (TField *f = MainTable->FindField(QStringLiteral("DESCR_VALOR_MIN_PARCELA"))) {
        if (p && p->ParamByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsString() == QLatin1String("1"))
            f->SetAsString(FormatFloat(QStringLiteral(",0.00"), p->ParamByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->AsFloat()));
        else
            f->SetAsString(QStringLiteral("Não há"));
    }
}

// ---- Category ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(QObject *)
{
    SetActiveControl(DBEdit3);
    // The flags are the reverse of those in DBEdit3Exit: here the SQL lists the categories for the
    // search window, there it tests a single one. Empty SQL means there is nothing to search, and
    // the click ends without a message.
    const QString sql = pedido_detalhe_sql::Categorias(vFiltroCategoriaVenda, true, false);
    if (sql.isEmpty())
        return;
    // Representative and client go through inteiro, so a header still without them searches with 0
    // instead of null.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(sql,
                                                          {{QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(campo("CODIGO_REPRESENTANTE")->Value())},
                                                           {QStringLiteral("CODIGO_CLIENTE"), inteiro(campo("CODIGO_CLIENTE")->Value())},
                                                           {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->Value()}},
                                                          1, 2, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    // A record that is only being browsed must enter edit state before its field is written. An
    // insert or edit already under way is left as it is.
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(escolha);
    // Setting the field does not run the exit check, so it is called here to validate the choice
    // and fill what depends on it.
    DBEdit3Exit(DBEdit3);
}

// Validates the category and refreshes everything that depends on it: credit, return note panel,
// SEFAZ group, category tabs and, when the parameter asks for it, the charge species. A refused
// category ends in Abort(), so none of the steps after the warning run.
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(QObject *)
{
    if (!MainTable)
        return;
    if (DBEdit3->Text().trimmed().isEmpty()) {
        if (inserindo() || editando())
            campo("DESCRICAO_CATEGORIA")->Clear();
        return;
    }
    const double categoria = valorNumerico(DBEdit3);
    // Leaving the field on an unmodified record skips the queries, so tabbing through a stored
    // order neither revalidates it nor changes it.
    if (categoria != 0 && DataSetModificado(MainTable)) {
        campo("DESCRICAO_CATEGORIA")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                                          QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"), categoria));
        const QString sql = pedido_detalhe_sql::Categorias(vFiltroCategoriaVenda, false, true);
        bool achou = false;
        int faltaProduto = 0;
        if (!sql.isEmpty()) {
            auto q = NovaConsulta(sql);
            // The SQL varies with the category filter and may lack these two parameters, so they
            // are bound only if present.
            if (TParam *p = q->Params.FindParam(QStringLiteral("CODIGO_REPRESENTANTE")))
                p->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
            if (TParam *p = q->Params.FindParam(QStringLiteral("CODIGO_CLIENTE")))
                p->SetValue(campo("CODIGO_CLIENTE")->Value());
            // Despite its name, this parameter receives the category code, not an order number.
            q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(categoria);
            q->Open();
            achou = !q->IsEmpty();
            faltaProduto = achou ? q->FieldByName(QStringLiteral("FATURAMENTO_PRODUTO_FALTA"))->AsInteger() : 0;
        }
        // Set before the warning below, so a refused category also withdraws an approval given to
        // an earlier one.
        Categoria_OK = achou;
        CarregaCreditoCliente();
        // A category with FATURAMENTO_PRODUTO_FALTA equal to 1 needs a return note: the panel
        // appears and the false flag holds back the automatic start of the items. Any other
        // category erases a note already typed, so that it does not stay on the order after a
        // change of category. A category that was not found counts as 0 here.
        if (faltaProduto == 1) {
            pnlNotaDevolucao->setVisible(true);
            NotaDevolucao_Ok = false;
        } else {
            campo("NOTA_DEVOLUCAO")->Clear();
            pnlNotaDevolucao->setVisible(false);
            NotaDevolucao_Ok = true;
        }
        if (!achou) {
            aviso(QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"));
            // Focus is put back before Abort(), because nothing after Abort() is executed.
            SetActiveControl(DBEdit3);
            Abort();
        }
        // The query is closed first so that Open() runs it again with the new category instead of
        // keeping the previous row.
        Q_Categoria->Close();
        Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(categoria);
        Q_Categoria->Open();
        gbConsultaSefaz->setVisible(ativaConsultaSEFAZ(categoria));
        ExibeAbasCategoria();
        InicioAutomaticoItens();
    }
    // With this parameter at 1 the species is worked out by the program, not typed. The block
    // stands outside the category check, so it also runs for a category code of 0, as long as the
    // record is modified.
    if (parametro(lista(), "BUSCA_ESPECIE_COBRANCA_VENDA") == 1 && DataSetModificado(MainTable)) {
        // A blank or zero client edit passes client 0 instead of whatever code the record still
        // holds.
        const double especie = buscaEspecieCobrancaPadrao(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), valorNumerico(DBEdit3),
                                                          valorNumerico(DBEdit4) == 0 ? 0 : campo("CODIGO_CLIENTE")->AsFloat(),
                                                          campo("CODIGO_EMPRESA")->AsFloat());
        campo("ID_ESPECIE_COBRANCA")->SetAsFloat(especie);
        campo("DESCRICAO_ESPECIE_COBRANCA")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                                 QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie));
        // Locks both ways of changing the species by hand. The disabled button also stops F3 in
        // the edit, since that shortcut tests isEnabled().
        DBEdit11->setReadOnly(true);
        b_especie_cobranca->setEnabled(false);
    }
}

// Tries three sources and returns the first non-zero species: the client's own list, the client's
// latest matching order, then the company's parameter. The payment condition is considered only in
// the first. A result of 0 means that none was found.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente, double empresa)
{
    // The species marked PADRAO comes first, and a null mark counts as 0. If species 7 has a null
    // mark and species 9 has 1, both permitted for the condition, the first row is 9.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT EC.ID_ESPECIE_COBRANCA FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
        " WHERE EC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1\n"
        " ORDER BY NVL(EC.PADRAO, 0) DESC"));
    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    q->ParamByName(QStringLiteral("CONDICAO"))->SetAsFloat(condicao);
    q->Open();
    double especie = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
    if (especie == 0) {
        // Only orders in situation 'F' with the same client, category and company count, and the
        // newest by creation date supplies the species.
        auto u = NovaConsulta(QStringLiteral(
            "SELECT P.ID_ESPECIE_COBRANCA FROM NOVRA_VEN.PEDIDO P\n"
            " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE AND P.SITUACAO = 'F' AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND P.CODIGO_EMPRESA = :EMPRESA\n"
            " ORDER BY P.DATA_CRIACAO DESC"));
        u->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
        u->ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
        u->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        u->Open();
        especie = u->IsEmpty() ? 0 : u->Fields(0)->AsFloat();
    }
    if (especie == 0)
        especie = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"), QStringLiteral("CODIGO_EMPRESA"),
                             QString(), empresa)
                      .toDouble();
    return especie;
}

// No category (0) answers true, and so does a category whose column is null; a stored value must
// be something other than 1 to turn the query off. A category code that does not exist answers
// false.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoria)
{
    if (categoria == 0)
        return true;
    auto q = NovaConsulta(QStringLiteral("SELECT CONSULTA_SIT_CLIENTE_SEFAZ FROM NOVRA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"));
    q->ParamByName(QStringLiteral("C"))->SetAsFloat(categoria);
    q->Open();
    return !q->IsEmpty() && (q->Fields(0)->IsNull() || q->Fields(0)->AsInteger() == 1);
}

// ---- Price table ------------------------------------------------------------------------------

QString TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString &)
{
    // The text argument is ignored, so the result depends only on the decentralised parameter. The
    // final false asks for the whole list; DBEdit5Exit passes true to test one table and then
    // binds NUMERO_TABELA.
    return pedido_detalhe_sql::TabelasPermitidas(parametro(lista(), "TABELA_PRECO_DESCENTRALIZADA") == 1, false);
}

// Binds only the parameters that the SQL at hand contains, so it can serve different variants of
// the permitted tables query. NUMERO_TABELA is not among them and stays with the caller.
void TF_DigitacaoPedidoDetalhe::BindTabelaPreco(TQuery *q)
{
    for (const auto &[nome, valor] : {std::pair{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->Value()},
                                      std::pair{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->Value()},
                                      std::pair{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->Value()}})
        if (TParam *p = q->Params.FindParam(QString::fromLatin1(nome)))
            p->SetValue(valor);
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(QObject *)
{
    SetActiveControl(DBEdit5);
    // The list is built from the same permitted tables query that the exit check uses, so the
    // window and the check follow one rule.
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(alimentaSqlTabelaPreco(QStringLiteral("L")),
                                                          {{QStringLiteral("CODIGO_REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->Value()},
                                                           {QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->Value()},
                                                           {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->Value()}},
                                                          2, 1, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("NUMERO_TABELA")->SetValue(escolha);
    DBEdit5Exit(DBEdit5);
}

// The checks run in order: the table must not be blocked, then it must belong to the client or
// representative. Only then are the price type, sequence, negotiated quantity settings and
// description written, and the flag is set last, so a refusal leaves those fields untouched.
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(QObject *)
{
    if (!MainTable)
        return;
    TF_DigitacaoPedido *l = lista();
    if (DBEdit5->Text().trimmed().isEmpty()) {
        if (inserindo() || editando())
            campo("DESCRICAO_TABELA_PRECO")->Clear();
        return;
    }
    const double numero = valorNumerico(DBEdit5);
    if (numero == 0 || !DataSetModificado(MainTable))
        return;
    // The table's own latest occurrence decides whether it is blocked.
    auto bloqueio = NovaConsulta(pedido_detalhe_sql::SituacaoTabela());
    bloqueio->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsFloat(numero);
    bloqueio->Open();
    if (!bloqueio->IsEmpty() && bloqueio->Fields(0)->AsString() == QLatin1String("B")) {
        aviso(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
        SetActiveControl(DBEdit5);
        Abort();
    }
    // Kept in a variable because it decides twice: which query tests the table, and further down
    // whether the description is filtered by company.
    const bool descentralizada = parametro(l, "TABELA_PRECO_DESCENTRALIZADA") == 1;
    auto dono = NovaConsulta(pedido_detalhe_sql::TabelasPermitidas(descentralizada, true));
    BindTabelaPreco(dono.get());
    dono->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsFloat(numero);
    dono->Open();
    if (dono->IsEmpty()) {
        aviso(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
        SetActiveControl(DBEdit5);
        Abort();
    }
    // At most one of the two list form flags is 1, since both need a variation of 1 but different
    // types. Type "P" with variation 1 gives mix 1 and per item 0; type "I" with 1 gives the
    // reverse; a variation of 0 turns both off. The flags belong to the list form, so they must be
    // refreshed whenever the table changes.
    auto aplica = [&](TQuery *q) {
        const QString tipo = q->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString();
        const int variacao = q->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger();
        l->vExibirQtdeNegociadaMixProduto = tipo == QLatin1String("P") && variacao == 1 ? 1 : 0;
        l->vQtdeNegociadaPorItem = tipo == QLatin1String("I") && variacao == 1 ? 1 : 0;
        campo("VARIACAO_UNIDADE_VENDIDA")->SetAsInteger(variacao);
        campo("TIPO_QTDE_NEGOCIADA")->SetAsString(tipo);
    };
    aplica(dono.get());
    campo("TIPO_PRECO")->SetValue(dono->FieldByName(QStringLiteral("TIPO_PRECO"))->Value());
    campo("SEQUENCIAL_TABELA_PRECO")->SetValue(dono->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    const double pais = ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble();
    const double empresaAtual = l->EmpresaSelecionada();
    // The description is searched by table number alone only when tables are not decentralised and
    // the country is not 5860. In the other cases the selected company is added to the filter, and
    // its parameter is bound under the same test, because the SQL lacks it otherwise.
    const bool semEmpresa = !descentralizada && pais != 5860;
    QVariant descricao;
    {
        auto d = NovaConsulta(QStringLiteral("SELECT DESCRICAO FROM NOVRA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA")
                              + (semEmpresa ? QString() : QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA")));
        d->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsFloat(numero);
        if (!semEmpresa)
            d->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaAtual);
        d->Open();
        descricao = d->IsEmpty() ? QVariant() : d->Fields(0)->Value();
    }
    campo("DESCRICAO_TABELA_PRECO")->SetValue(descricao);
    // For this country the order also takes the table's index, and the index name is appended to
    // the description. With "Atacado" and an index named "Dólar" the field shows "Atacado -
    // Dólar". Without a matching row the index becomes 0 and the plain description stays.
    if (pais == 5860) {
        auto i = NovaConsulta(QStringLiteral(
            " SELECT I.DESCRICAO, I.CODIGO_INDICE, NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) "
            "VARIACAO_UNIDADE_VENDIDA  FROM NOVRA_VEN.TABELA_PRECO P, NOVRA_FIN.INDICE I\n"
            " WHERE I.CODIGO_INDICE = P.CODIGO_INDICE AND P.NUMERO_TABELA = :NUMERO_TABELA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        i->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsFloat(numero);
        i->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaAtual);
        i->Open();
        CodigoIndicePedido = i->IsEmpty() ? 0 : i->FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat();
        if (!i->IsEmpty()) {
            campo("DESCRICAO_TABELA_PRECO")->SetAsString(descricao.toString() + QStringLiteral(" - ") + i->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            // A second pass on purpose: the row of the selected company replaces the quantity
            // settings taken from the permitted tables query. Nulls arrive here as type 'I' and
            // variation 0, which leaves both list flags at 0.
            aplica(i.get());
        }
    }
    TabelaPreco_OK = true;
    InicioAutomaticoItens();
}

// A null setting and a failure while reading it both count as "not used", so callers get a plain
// answer and never an exception derived from std::exception.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco()
{
    try {
        const QVariant v = ValorConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO"));
        return !v.isNull() && v.toInt() == 1;
    } catch (const std::exception &) {
        return false;
    }
}

// ---- Payment condition ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(QObject *)
{
    SetActiveControl(DBEdit6);
    // Offers only conditions linked to the client's situation, with at least one instalment and
    // accepted by the order's price table. A link without a company is valid for any company.
    // These are the rules DBEdit6Exit tests again, so a change to one belongs in the other as
    // well.
    const QString sql = QStringLiteral(
                            "SELECT /*PRG#270*/ DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
                            "  FROM NOVRA_VEN.Condicao_Pagamento P JOIN NOVRA_FIN.Condicao_Situacao S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                            " WHERE S.CODIGO_SITUACAO = (SELECT CODIGO_SITUACAO FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
                            "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.Parcela_Condicao PC WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
                            "   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                            "   AND EXISTS (")
        + pedido_detalhe_sql::TabelaAceitaCondicao(QStringLiteral("P.SEQUENCIAL_CONDICAO_PAGAMENTO")) + QStringLiteral(")");
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(sql,
                                                          {{QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->Value()},
                                                           {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->Value()},
                                                           {QStringLiteral("NUMERO_TABELA"), campo("NUMERO_TABELA")->Value()}},
                                                          2, 1, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("CODIGO_CONDICAO_PAGAMENTO")->SetValue(escolha);
    DBEdit6Exit(DBEdit6);
}

// Turns the typed code into the sequence that the other tables use, then checks client,
// instalments and price table, each with its own message. The description and sequence are written
// before the checks, so being filled in does not mean the condition was accepted;
// CondicaoPagamento_OK is set only after all of them pass.
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(QObject *)
{
    if (!MainTable)
        return;
    const QString codigo = DBEdit6->Text().trimmed();
    if (codigo.isEmpty()) {
        // The sequence is cleared along with the description, so that the species lookups do not
        // go on using the condition that was removed.
        if (inserindo() || editando()) {
            campo("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
        }
        return;
    }
    const QVariant sequencia = BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                          QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    // Code "0" goes on only if a condition with that code exists. Any other unknown code passes
    // with a null sequence, which matches no row in the next query, so the user gets the "not
    // authorised" message instead of silence.
    if (!((!sequencia.isNull() || codigo != QLatin1String("0")) && DataSetModificado(MainTable)))
        return;
    campo("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                                                               QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo));
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(sequencia);
    auto permitida = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ 1 FROM NOVRA_FIN.CONDICAO_SITUACAO S\n"
        " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIA\n"
        "   AND S.CODIGO_SITUACAO = (SELECT CODIGO_SITUACAO FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.Parcela_Condicao PC WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
        "   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
    permitida->ParamByName(QStringLiteral("SEQUENCIA"))->SetValue(sequencia);
    permitida->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    permitida->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    permitida->Open();
    if (permitida->IsEmpty()) {
        MessageBox(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    auto parcelas = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ 1 FROM NOVRA_VEN.Parcela_Condicao PC JOIN NOVRA_VEN.CONDICAO_PAGAMENTO P"
        " ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = PC.SEQUENCIAL_CONDICAO_PAGAMENTO WHERE P.CODIGO_CONDICAO_PAGAMENTO = :CODIGO"));
    parcelas->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    parcelas->Open();
    if (parcelas->IsEmpty()) {
        aviso(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"));
        Abort();
    }
    // Uses the same SQL fragment as the search window, with a parameter in place of the outer
    // query's column, so both agree on what the table accepts.
    auto tabela = NovaConsulta(pedido_detalhe_sql::TabelaAceitaCondicao(QStringLiteral(":SEQUENCIA")));
    tabela->ParamByName(QStringLiteral("SEQUENCIA"))->SetValue(sequencia);
    tabela->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetValue(campo("NUMERO_TABELA")->Value());
    tabela->Open();
    if (tabela->IsEmpty()) {
        aviso(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"));
        Abort();
    }
    CondicaoPagamento_OK = true;
    InicioAutomaticoItens();
    CarregaCreditoCliente();
    Visualiza_Descontos();
}

// The payment condition can be changed only while the order has no items: with 0 items the edit
// and button are enabled, with 1 or more they are locked. Disabling the button also disables F3.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento()
{
    const bool livre = QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->AsFloat()) <= 0;
    DBEdit6->setEnabled(livre);
    b_condicao_pagamento->setEnabled(livre);
    SetColor(DBEdit6, livre ? clr::clWhite : clr::clMenu);
}

// ---- Charge species ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(QObject *)
{
    SetActiveControl(DBEdit11);
    // Any non-zero value leaves the species to the program, so the button does no more than move
    // the focus.
    if (parametro(lista(), "BUSCA_ESPECIE_COBRANCA_VENDA") != 0)
        return;
    const bool doCliente = especie_pagamento_cliente != 0;
    // The two placeholders receive fixed table and column names chosen by the flag; the codes
    // themselves are bound as parameters. One SQL text thus serves both owners, the client and the
    // representative.
    const QString sql = QStringLiteral(
                            "SELECT /*PRG#270*/ DISTINCT E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\",\n"
                            "       DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'CT', 'Cartão de Crédito', E.TIPO) \"Tipo\"\n"
                            "  FROM NOVRA_FIN.Especie_Cobranca E JOIN %1 V ON V.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
                            " WHERE V.%2 = :DONO AND NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :CONDICAO) = 1")
                            .arg(doCliente ? QStringLiteral("NOVRA_FIN.Especie_Cobranca_Cliente") : QStringLiteral("NOVRA_FIN.Especie_Cobranca_Repres"),
                                 doCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"));
    const QVariantMap valores{{QStringLiteral("DONO"), doCliente ? campo("CODIGO_CLIENTE")->Value() : campo("CODIGO_REPRESENTANTE")->Value()},
                              {QStringLiteral("CONDICAO"), inteiro(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value())}};
    // The query is run once beforehand so that an empty result can be explained to the user,
    // instead of opening a search window with nothing in it.
    auto teste = NovaConsulta(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        teste->ParamByName(it.key())->SetValue(it.value());
    teste->Open();
    if (teste->IsEmpty()) {
        aviso(doCliente ? QStringLiteral("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!")
                        : QStringLiteral("As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!"));
        Abort();
    }
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(sql, valores, 2, 1, 3);
    if (escolha.isNull() || !escolha.isValid())
        return;
    if (!inserindo() && !editando())
        MainTable->Edit();
    // Unlike the other lookups, this one does not call its exit check. Focus was moved to DBEdit11
    // at the start, so the check runs when the user leaves that edit.
    campo("ID_ESPECIE_COBRANCA")->SetValue(escolha);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(QObject *)
{
    if (!MainTable)
        return;
    // A blank edit counts as empty only if the field is null as well. If the field still holds a
    // species, the checks go on with the field's value, which is what the code below reads.
    if (DBEdit11->Text().trimmed().isEmpty() && campo("ID_ESPECIE_COBRANCA")->IsNull()) {
        if (inserindo() || editando()) {
            campo("DESCRICAO_ESPECIE_COBRANCA")->Clear();
            campo("TIPO_ESPECIE_COBRANCA")->Clear();
            if (TField *f = MainTable->FindField(QStringLiteral("DESCR_VALOR_MIN_PARCELA")))
                f->Clear();
        }
        return;
    }
    const double especie = campo("ID_ESPECIE_COBRANCA")->AsFloat();
    if (especie == 0 || !DataSetModificado(MainTable))
        return;
    const double condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat();
    // Without a payment condition there is nothing to test the species against, so this part is
    // skipped and the description and type are not refreshed; the ownership check further down
    // still applies.
    if (condicao > 0) {
        // The extra filter is plain SQL text without parameters, so the condition's number is
        // written into it. A null result covers both an unknown species and one that the condition
        // does not permit, which is why the message names both.
        auto r = BuscaRegistro(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"),
                               QStringLiteral("ID_ESPECIE_COBRANCA"),
                               QStringLiteral("NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, ") + TextoDoValor(condicao)
                                   + QStringLiteral(") = 1"),
                               especie);
        if (!r) {
            aviso(QStringLiteral("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"));
            campo("DESCRICAO_ESPECIE_COBRANCA")->Clear();
            if (TField *f = MainTable->FindField(QStringLiteral("DESCR_VALOR_MIN_PARCELA")))
                f->Clear();
            Abort();
        }
        especieDoRegistro(r.get());
        campo("TIPO_ESPECIE_COBRANCA")->SetValue(r->ParamByName(QStringLiteral("TIPO"))->Value());
    }
    // When the program chooses the species, the ownership check is left out. Otherwise the species
    // must belong to the client or to the representative, chosen by the same flag as in the search
    // window.
    if (parametro(lista(), "BUSCA_ESPECIE_COBRANCA_VENDA") == 0) {
        const bool doCliente = especie_pagamento_cliente != 0;
        auto q = NovaConsulta(doCliente ? QStringLiteral("SELECT 1 FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_CLIENTE = :D")
                                        : QStringLiteral("SELECT 1 FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_REPRESENTANTE = :D"));
        q->ParamByName(QStringLiteral("E"))->SetAsFloat(especie);
        q->ParamByName(QStringLiteral("D"))->SetValue(doCliente ? campo("CODIGO_CLIENTE")->Value() : campo("CODIGO_REPRESENTANTE")->Value());
        q->Open();
        if (q->IsEmpty()) {
            aviso(doCliente ? QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!")
                            : QStringLiteral("Essa Espécie Cobrança não é deste Representante!"));
            Abort();
        }
    }
    EspeciePagamento_OK = true;
    const bool cartao = campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT");
    pnlSituacaoPagamento->setVisible(cartao);
    // The initial text is written only for a card species, in an editable record and into a null
    // field, so a status already recorded is not overwritten.
    if (cartao && (inserindo() || editando()) && campo("DESCRICAO_CARTAO_SITUACAO")->IsNull())
        campo("DESCRICAO_CARTAO_SITUACAO")->SetAsString(QStringLiteral("Aguardando geração do link."));
    AjustaPainelCredito();
    InicioAutomaticoItens();
    // Comes after the automatic start of the items, so this has the last word on the focus. The
    // tests avoid focusing a control that is disabled or hidden.
    if (CheckBox1->isEnabled() && CheckBox1->isVisibleTo(this))
        SetActiveControl(CheckBox1);
}

// A stored order's species must still be one its client (or, for a client without any, its
// agent) may use. The order's own client and agent codes are compared, as the other species
// lookups do; the header edits show the entity codes.
void TF_DigitacaoPedidoDetalhe::FormActivate()
{
    // The base class activates first. New orders are then skipped, because their species is
    // checked when the user leaves the field.
    TF_DetailGrid5::FormActivate();
    if (!MainTable || !MainTable->Active() || inserindo() || parametro(lista(), "BUSCA_ESPECIE_COBRANCA_VENDA") != 0)
        return;
    const QVariant especie = campo("ID_ESPECIE_COBRANCA")->Value();
    if (especie.isNull())
        return;  // none yet: the save validation asks for one
    // Activation comes from a window event: a failure is shown here, never thrown through it.
    DispatchEvent([&] {
        auto doCliente = NovaConsulta(QStringLiteral("SELECT /*PRG# 0263*/ ID_ESPECIE_COBRANCA FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C"));
        doCliente->ParamByName(QStringLiteral("C"))->SetValue(campo("CODIGO_CLIENTE")->Value());
        doCliente->Open();
        bool aceita = false;
        // The representative's list counts only when the client has none at all. If the client has
        // species 3 and 5 and the order holds 7, it is refused even if the representative has 7.
        if (doCliente->IsEmpty()) {
            auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_REPRESENTANTE = :R"));
            q->ParamByName(QStringLiteral("E"))->SetValue(especie);
            q->ParamByName(QStringLiteral("R"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
            q->Open();
            aceita = !q->IsEmpty();
        } else {
            aceita = doCliente->Locate(QStringLiteral("ID_ESPECIE_COBRANCA"), especie, 0);
        }
        // This return leaves only the lambda passed to DispatchEvent, not FormActivate itself.
        if (aceita)
            return;
        MessageBox(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        // The stored species is not changed. The edit and button are opened, whatever locked them
        // before, so the user can choose another one.
        DBEdit11->setEnabled(true);
        b_especie_cobranca->setEnabled(true);
        SetColor(DBEdit11, clr::clWhite);
        if (DBEdit11->isVisibleTo(this))
            SetActiveControl(DBEdit11);
    });
}

// ---- Customer's order number ------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::permiteAlterarPedidoCliente()
{
    // Only an order that came from another order qualifies; without an origin the answer is false
    // and the invoices are not consulted.
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull())
        return false;
    auto q = NovaConsulta(QStringLiteral(
        "SELECT 1 FROM NOVRA_NFE.NOTA_FISCAL NF JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA\n"
        " WHERE NS.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NF.TIPO_DOCUMENTO = 1 AND NF.SITUACAO = 'A'"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    q->Open();
    // One invoice of document type 1 in situation 'A' for this order is enough to refuse the
    // change; having none allows it.
    return q->IsEmpty();
}

// Writes straight to the order's row, without going through MainTable, so the number is stored
// even if the user never saves the form. A null field is skipped, so emptying the number does not
// erase the stored one through this statement.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(QObject *)
{
    if (!MainTable || !permiteAlterarPedidoCliente() || campo("PEDIDO_CLIENTE")->IsNull())
        return;
    auto q = NovaConsulta(QStringList{QStringLiteral("update novra_ven.pedido  "), QStringLiteral("   set PEDIDO_CLIENTE = :PEDIDO_CLIENTE "),
                                      QStringLiteral(" where sequencial_pedido = :sequencial_pedido ")});
    q->ParamByName(QStringLiteral("PEDIDO_CLIENTE"))->SetAsString(DBEdit12->Text());
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(campo("SEQUENCIAL_PEDIDO")->AsFloat());
    q->ExecSQL();
}
