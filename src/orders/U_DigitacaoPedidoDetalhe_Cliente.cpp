// The client of the order detail: its search, F3, and leaving the field, which checks the agent's
// link (and region), fills the header from the client where that is unambiguous, checks the
// registration data, reloads the credit and, on a complete new header, starts the items.
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"

#include <optional>

namespace {

// Keeps a control's colour in step with its enabled state. Callers set setEnabled and this
// together, because changing one does not change the other.
void cor(QWidget *w, bool habilitado) { SetColor(w, habilitado ? clr::clWindow : clr::clMenu); }

// Turns a field value into a whole number for a bind parameter. Text that does not parse,
// including empty text, gives 0, and decimals are cut rather than rounded: "12.7" becomes 12.
QVariant inteiro(const QVariant &v)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(qint64(d)) : QVariant(0);
}

// Appended to SQL that already has a WHERE and uses the alias CR for CLIENTE_REPRESENTANTE. A link
// counts as active only while both exclusion columns are null.
const QString kLinkAtivo = QStringLiteral(" AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL");

// Fills hand-over key 2 with the agent's regions (a single 0 when it has none).
void regioesDoAgente(const QVariant &agente)
{
    // Key 2 is reused by the search and by the exit check, so old rows must go first; otherwise
    // the regions of a previous agent would still match in the IN subquery.
    LimpaClausulaIn(2);
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG#270*/ sequencial_regiao_venda FROM NOVRA_FIN.REGIAO_REPRESENTANTE\n"
                                         " WHERE codigo_representante = :codigo_representante"));
    q->ParamByName(QStringLiteral("codigo_representante"))->SetValue(agente);
    q->Open();
    if (q->IsEmpty())
        InsereClausulaIn(2, 0);
    // With no rows this loop does nothing, which leaves just the 0 inserted above under the key.
    for (q->First(); !q->Eof(); q->Next())
        InsereClausulaIn(2, q->Fields(0)->Value());
}

}  // namespace

// Builds the client search from the header's agent and, under filter "R", its region. The chosen
// entity code is written to the header and then handed to DBEdit4Exit, so a client picked here
// passes the same checks as a typed one.
void TF_DigitacaoPedidoDetalhe::B_ClienteClick(QObject *)
{
    SetActiveControl(DBEdit4);
    // DISTINCT matters when no agent narrows the search: a client linked to three agents would
    // otherwise be listed three times. WHERE 1 = 1 lets the optional conditions below all start
    // with AND.
    QString sql = QStringLiteral(
        "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CNPJ_CPF \"CNPJ\"\n"
        "  FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_VEN.ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE 1 = 1");
    QVariantMap valores;
    bool porRegiao = false;
    const QVariant agente = inteiro(campo("CODIGO_REPRESENTANTE")->Value());
    // Outside "R" only the agent link narrows the list, and without an agent the search covers
    // linked clients of all agents, including those whose link was excluded, since the active-link
    // condition is added together with the agent.
    if (vFiltro_digitacao_pedido != QLatin1String("R")) {
        if (!campo("CODIGO_REPRESENTANTE")->IsNull()) {
            sql += QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = :PD_REPRESENTANTE") + kLinkAtivo;
            valores[QStringLiteral("PD_REPRESENTANTE")] = agente;
        }
    } else if (!campo("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull()) {
        porRegiao = true;
        sql += QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = :PD_REPRESENTANTE") + kLinkAtivo;
        valores[QStringLiteral("PD_REPRESENTANTE")] = agente;
        const double regiao = campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat();
        // A null or zero region counts as no region. The search then accepts clients from all
        // regions of the agent, through the key 2 list, instead of one exact region.
        if (!campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() && regiao != 0) {
            sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = :PD_REGIAO");
            valores[QStringLiteral("PD_REGIAO")] = regiao;
        } else {
            // The list must be filled before the search runs, because the subquery added next
            // reads it from the table at that moment.
            regioesDoAgente(campo("CODIGO_REPRESENTANTE")->Value());
            sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2)");
        }
    }
    // Position 2 is the trade name column (Fantasia), so reordering the select list would change
    // the sort.
    sql += QStringLiteral("\n ORDER BY 2");
    const QVariant escolha = pedido_detalhe_sql::Pesquisa(sql, valores, 1, 2, 3);
    // Leaving the search without a choice returns before the table is put into edit, so the header
    // stays untouched.
    if (escolha.isNull() || !escolha.isValid())
        return;
    // The field can only be written while the table is in insert or edit state, so a record that
    // is merely being browsed is opened for editing first.
    if (!inserindo() && !editando())
        MainTable->Edit();
    campo("CODIGO_ENTIDADE_CLIENTE")->SetValue(escolha);
    // Without a region to check against, the client's own data fill the header on leaving.
    (void)porRegiao;
    // Setting the field from code is not the same as leaving the control, so the exit is called
    // directly to run the checks and fill the header.
    DBEdit4Exit(DBEdit4);
}

// F3 works only while the search button is enabled, so it obeys the same lock as the mouse. Escape
// steps back to the agent field, or to the surrounding panel when that field is disabled or
// hidden.
void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == VK_F3 && B_Cliente->isEnabled()) {
        B_Cliente->Click();
    } else if (key == VK_ESCAPE) {
        if (DBEdit1->isEnabled() && DBEdit1->isVisibleTo(this))
            SetActiveControl(DBEdit1);
        else
            SetActiveControl(pnlAgenteCliente);
    }
}

// Runs in a fixed order because later steps read what earlier ones wrote: client data, region,
// category, price table, payment condition, species, registration checks, focus. A refusal shows a
// message and calls Abort, which also skips the credit steps at the end; values already written to
// the header by then are not undone here.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(QObject *)
{
    TF_DigitacaoPedido *l = lista();
    if (!MainTable || !l || saindoCliente)
        return;
    // PreencheClienteAgente and focus changes can lead back into this handler while it is still
    // working. The flag makes such a nested call return at once.
    saindoCliente = true;
    // The destructor clears the flag on an early return and also when Abort unwinds the stack.
    // Without it, one refused client would leave the flag set and later exits would do nothing.
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{saindoCliente};
    // 1. An empty field only clears the client.
    if (DBEdit4->Text().trimmed().isEmpty()) {
        // The fields are cleared only in insert or edit state, since writing to a browsed record
        // is not allowed. Either way the exit ends here, so the credit is not reloaded for an
        // empty client.
        if (inserindo() || editando()) {
            campo("CODIGO_CLIENTE")->Clear();
            campo("NOME_CLIENTE")->Clear();
        }
        return;
    }
    // 2. Without an agent the client's own data and its agent come first.
    if (campo("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull() && DataSetModificado(MainTable))
        PreencheClienteAgente();
    // Read only after PreencheClienteAgente had its chance to change the header. Comparing this
    // value with vcodClienteAntigo decides below whether the region is kept and whether the credit
    // must be refreshed.
    vcodClienteNovo = campo("CODIGO_ENTIDADE_CLIENTE")->AsFloat();
    // Copies the current row of the parameter query into a map with upper-case keys, so lookups
    // must use upper-case names. If the query is closed the map is empty, and each lookup then
    // yields 0, meaning the option is off.
    const QVariantMap parametros = [&] {
        QVariantMap m;
        if (l->Q_Parametros->Active())
            for (int i = 0; i < l->Q_Parametros->FieldCount(); ++i)
                m[l->Q_Parametros->Fields(i)->FieldName().toUpper()] = l->Q_Parametros->Fields(i)->Value();
        return m;
    }();
    const int buscaEspecie = parametros.value(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).toInt();

    // Checking the link and filling the header need an agent and a modified record. Otherwise the
    // whole block is skipped and control goes straight to the discounts, freight and credit.
    if (!DBEdit1->Text().trimmed().isEmpty() && DataSetModificado(MainTable)) {
        // 5. The agent's link to the client (and, with "R", the client's region).
        QString sql = QStringLiteral(
            "SELECT /*PRG#270*/ CR.* FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
            "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
            "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND E.CODIGO_ENTIDADE = :ENTIDADE_CLIENTE")
            + kLinkAtivo;
        const bool regiaoFiltro = vFiltro_digitacao_pedido == QLatin1String("R");
        const double regiao = campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat();
        // The order's own region is binding only while the client is unchanged. Example: the order
        // is in region 5 with client 100. Leaving the field with 100 again checks for region 5;
        // changing to 200 checks 200 against all the agent's regions, and step 10 then replaces
        // region 5 by that of client 200.
        const bool soRegiaoDoPedido = regiaoFiltro && !campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() && regiao != 0 && vcodClienteAntigo == vcodClienteNovo;
        if (soRegiaoDoPedido) {
            sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO");
        } else if (regiaoFiltro) {
            regioesDoAgente(campo("CODIGO_REPRESENTANTE")->Value());
            sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2)");
        }
        auto q = NovaConsulta(sql);
        q->ParamByName(QStringLiteral("REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
        q->ParamByName(QStringLiteral("ENTIDADE_CLIENTE"))->SetValue(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
        // The REGIAO placeholder exists in the SQL only in this case, so the binding must follow
        // the same condition that added the text.
        if (soRegiaoDoPedido)
            q->ParamByName(QStringLiteral("REGIAO"))->SetAsFloat(regiao);
        q->Open();
        if (q->IsEmpty()) {
            // Without the region filter the typed code stays in the field for correction; with it
            // the code is cleared. Both return the focus to the client and then abort, so nothing
            // is filled for a client that failed the check.
            if (!regiaoFiltro) {
                MessageBox(QStringLiteral("Este Cliente não é deste Representante!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                SetActiveControl(DBEdit4);
            } else {
                MessageBox(QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!"),
                           QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                campo("CODIGO_ENTIDADE_CLIENTE")->Clear();
                SetActiveControl(DBEdit4);
            }
            Abort();
        }

        // The dataset is tested again because the steps since the outer test include queries and
        // helper calls. With sair set, the link is still checked but the header is not filled.
        if (DataSetModificado(MainTable) && !sair) {
            // Raises preenchendoCliente for the duration of the filling and lowers it on
            // destruction, so an Abort in one of the checks cannot leave it raised.
            struct Preenchendo {
                bool &flag;
                explicit Preenchendo(bool &f) : flag(f) { flag = true; }
                ~Preenchendo() { flag = false; }
            };
            // Held in an optional so that step 18 can end the filling early with reset, before the
            // focus moves, instead of waiting for the end of the block.
            std::optional<Preenchendo> preenchendo(std::in_place, preenchendoCliente);
            // 7. The client's own data.
            campo("ID_ESPECIE_COBRANCA")->Clear();
            // Must come before everything below: it opens Q_Cliente and writes CODIGO_CLIENTE, the
            // key that the later queries use. The field typed by the user holds the entity code,
            // which is a different number.
            leDadosCliente();
            Tab_Exp->SetTabVisible(vUf_Cliente == QLatin1String("EX"));
            vExigeInfPedidoCompraXML = Q_Cliente->FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->AsInteger();
            // 8.
            if (!Q_Cliente->IsEmpty()) {
                ExibeLimiteRede();
                lbLimitePedido->SetCaption(Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QLatin1String("D")
                                               ? QStringLiteral("Limite p/ Dia")
                                               : QStringLiteral("Limite p/ Pedido"));
            }
            Cliente_OK = true;
            const QVariant cliente = campo("CODIGO_CLIENTE")->Value();

            // 10. Sales region.
            const double regiaoPedido = campo("SEQUENCIAL_REGIAO_VENDA")->AsFloat();
            // The region is kept only when it is filled, not zero and the client is the same as
            // before. In the other cases it is taken from the client, and a client without a
            // region aborts the exit.
            if (campo("SEQUENCIAL_REGIAO_VENDA")->IsNull() || regiaoPedido == 0 || vcodClienteAntigo != vcodClienteNovo)
                regiaoDoCliente(cliente);

            // 11. Default category.
            if (campo("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull() || DataSetModificado(MainTable)) {
                // An empty text means there is no query to run for this filter, so no default is
                // proposed and only the OK flag is refreshed.
                const QString sqlCategorias = pedido_detalhe_sql::Categorias(vFiltroCategoriaVenda, false, false);
                if (!sqlCategorias.isEmpty()) {
                    auto c = NovaConsulta(sqlCategorias);
                    // The SQL varies with the filter and may lack either parameter, hence the
                    // lookup with FindParam and the binding of just those that exist.
                    if (TParam *p = c->Params.FindParam(QStringLiteral("CODIGO_REPRESENTANTE")))
                        p->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
                    if (TParam *p = c->Params.FindParam(QStringLiteral("CODIGO_CLIENTE")))
                        p->SetValue(cliente);
                    c->Open();
                    const bool unica = !c->IsEmpty() && c->FieldByName(QStringLiteral("CATEGORIA_PEDIDO"))->AsInteger() == 1;
                    const bool padrao = !c->IsEmpty() && c->FieldByName(QStringLiteral("Padrão"))->AsInteger() == 1;
                    // A default is taken when the first row has 1 in CATEGORIA_PEDIDO or in
                    // Padrão. It replaces an existing category only on a new order; while an
                    // existing order is edited, a category already chosen stays.
                    if ((unica || padrao) && (inserindo() || campo("SEQUENCIAL_CATEGORIA_PEDIDO")->IsNull())) {
                        campo("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(c->FieldByName(QStringLiteral("Código"))->Value());
                        campo("DESCRICAO_CATEGORIA")->SetValue(c->FieldByName(QStringLiteral("Descrição"))->Value());
                        // Runs the category field's own exit, as if the user had entered the code
                        // there, since setting the value from code does not do it.
                        DBEdit3Exit(DBEdit3);
                    }
                }
                // Derived from the field, not from whether a default was found, so a category that
                // was already in the header counts as well.
                Categoria_OK = campo("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat() != 0;
            }

            // 12. Default price table.
            const bool descentralizada = parametros.value(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")).toInt() == 1;
            const bool temSecao = Q_Cliente->FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() != 0;
            if (!temSecao)
                Secao_OK = true;
            // The default table is looked up here only for clients without a section. With one,
            // this step leaves both the price table and Secao_OK as they are.
            if (!temSecao && (campo("NUMERO_TABELA")->IsNull() || DataSetModificado(MainTable))) {
                // Copies a table's row into the header and sets the field's lock. The caller
                // decides the lock: true when there is no alternative to choose, false when the
                // row is only a proposal.
                auto aplicaTabela = [&](TQuery *t, bool trava) {
                    campo("NUMERO_TABELA")->SetValue(t->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
                    campo("DESCRICAO_TABELA_PRECO")->SetValue(t->FieldByName(QStringLiteral("DESCRICAO"))->Value());
                    campo("SEQUENCIAL_TABELA_PRECO")->SetValue(t->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
                    const QString tipo = t->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString();
                    const int variacao = t->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger();
                    campo("TIPO_QTDE_NEGOCIADA")->SetValue(t->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->Value());
                    campo("VARIACAO_UNIDADE_VENDIDA")->SetValue(t->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->Value());
                    DBEdit5->setEnabled(!trava);
                    b_tabela_preco->setEnabled(!trava);
                    cor(DBEdit5, !trava);
                    TabelaPreco_OK = true;
                    // At most one of these two flags is 1. Type "P" with variation 1 gives 1 and
                    // 0, type "I" with variation 1 gives 0 and 1, and a variation other than 1
                    // gives 0 for both.
                    l->vExibirQtdeNegociadaMixProduto = tipo == QLatin1String("P") && variacao == 1 ? 1 : 0;
                    l->vQtdeNegociadaPorItem = tipo == QLatin1String("I") && variacao == 1 ? 1 : 0;
                };
                // The company condition is added as text and its parameter is bound only under the
                // same switch; the two must stay together in both queries that use it.
                const QString empresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
                // The default table sorts first because of PADRAO DESC, with null counted as 0,
                // and aplicaTabela reads just the first row. NVL on CANCELADO keeps tables where
                // the column is null, which a plain comparison with 1 would drop.
                auto t = NovaConsulta(QStringLiteral(
                                          "SELECT /*PRG#270*/ T.Numero_Tabela, T.Descricao, T.SEQUENCIAL_TABELA_PRECO, T.TIPO_QTDE_NEGOCIADA,"
                                          " T.VARIACAO_UNIDADE_VENDIDA\n"
                                          "  FROM NOVRA_FIN.CLIENTE_TABELA_PRECO C JOIN NOVRA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                                          " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND NVL(T.CANCELADO, 0) <> 1")
                                      + empresa + QStringLiteral("\n ORDER BY NVL(C.PADRAO, 0) DESC"));
                t->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
                if (descentralizada)
                    t->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(l->EmpresaSelecionada());
                t->Open();
                if (!t->IsEmpty()) {
                    // With one row the table is fixed and the field is locked. With three rows the
                    // first is proposed and the field stays open for another choice.
                    aplicaTabela(t.get(), t->RecordCount() <= 1);
                } else {
                    DBEdit5->setEnabled(true);
                    b_tabela_preco->setEnabled(true);
                    cor(DBEdit5, true);
                }
                // The agent's tables are a fallback, used only when neither the client's list nor
                // the existing header supplied a table.
                if (campo("NUMERO_TABELA")->IsNull()) {
                    auto r = NovaConsulta(QStringLiteral(
                                              "SELECT /*PRG#270*/ T.Numero_Tabela, T.Descricao, T.SEQUENCIAL_TABELA_PRECO, T.TIPO_QTDE_NEGOCIADA,"
                                              " T.VARIACAO_UNIDADE_VENDIDA, COUNT(*) OVER () qtde_tabela\n"
                                              "  FROM NOVRA_VEN.TABELA_PRECO_REPRESENTANTE R JOIN NOVRA_VEN.TABELA_PRECO T"
                                              " ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO\n"
                                              " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1")
                                          + empresa);
                    r->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
                    if (descentralizada)
                        r->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(l->EmpresaSelecionada());
                    r->Open();
                    // The window count repeats the total on each row, so the first row is enough
                    // to tell how many tables there are. Exactly one is taken and locked; with two
                    // or more none is proposed, as this query has no default to sort by.
                    const int qtde = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("qtde_tabela"))->AsInteger();
                    if (qtde == 1) {
                        aplicaTabela(r.get(), true);
                    } else if (qtde == 0) {
                        DBEdit5->setEnabled(true);
                        b_tabela_preco->setEnabled(true);
                        cor(DBEdit5, true);
                    }
                }
            }

            // 13. Default payment condition.
            if (campo("CODIGO_CONDICAO_PAGAMENTO")->IsNull() || DataSetModificado(MainTable)) {
                // A condition qualifies only if it is linked to the client's situation and the
                // price table accepts it. That is why this step comes after the price table:
                // NUMERO_TABELA is bound from the header when the query opens.
                const QString base = QStringLiteral(
                                         "SELECT /*PRG#270*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO, P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         "  FROM NOVRA_VEN.CONDICAO_PAGAMENTO P JOIN NOVRA_FIN.CONDICAO_SITUACAO S"
                                         " ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                         " WHERE S.CODIGO_SITUACAO = (SELECT CODIGO_SITUACAO FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
                                         "   AND EXISTS (")
                    + pedido_detalhe_sql::TabelaAceitaCondicao(QStringLiteral("P.SEQUENCIAL_CONDICAO_PAGAMENTO")) + QStringLiteral(")");
                // Opens the condition query with fresh parameters, either for all allowed
                // conditions or just those marked as principal. The returned query is owned by the
                // caller and must outlive the call to aplica.
                auto condicoes = [&](bool principal) {
                    auto q = NovaConsulta(base + (principal ? QStringLiteral(" AND S.PRINCIPAL = 1") : QString()));
                    q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
                    q->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetValue(campo("NUMERO_TABELA")->Value());
                    q->Open();
                    return q;
                };
                auto aplica = [&](TQuery *q) {
                    campo("CODIGO_CONDICAO_PAGAMENTO")->SetValue(q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value());
                    campo("DESCRICAO_CONDICAO_PAGAMENTO")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
                    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
                        ->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                              QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(),
                                              q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value()));
                };
                auto todas = condicoes(false);
                // A sole condition is applied and locked. Otherwise the principal one, if there is
                // one, is only a proposal: the field stays open and CondicaoPagamento_OK is not
                // set here, so a new order can still stop at this point in step 18.
                if (todas->RecordCount() == 1) {
                    aplica(todas.get());
                    DBEdit6->setEnabled(false);
                    b_condicao_pagamento->setEnabled(false);
                    cor(DBEdit6, false);
                    CondicaoPagamento_OK = true;
                } else {
                    auto principal = condicoes(true);
                    if (!principal->IsEmpty())
                        aplica(principal.get());
                    DBEdit6->setEnabled(true);
                    b_condicao_pagamento->setEnabled(true);
                    cor(DBEdit6, true);
                }
            }

            // 14. The species from the client's own list (by the client's code, not the entity's).
            if (inserindo() || editando()) {
                auto e = NovaConsulta(QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
                e->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
                e->Open();
                // The species exit below checks against this client's own list, not the
                // previous client's (or, on a new order, none).
                especie_pagamento_cliente = e->IsEmpty() ? 0 : 1;
                // Locks by making the field read-only and disabling its search button, whereas
                // step 15 disables the field itself.
                auto travaEspecie = [this] {
                    DBEdit11->setReadOnly(true);
                    b_especie_cobranca->setEnabled(false);
                };
                // The sources are tried in order: a single species in the client's list, then the
                // configured default when the list is empty, then a single species of the agent. A
                // client with two or more species gets none here and is left to step 15.
                if (e->RecordCount() == 1) {
                    campo("ID_ESPECIE_COBRANCA")->SetValue(e->Fields(0)->Value());
                    DBEdit11Exit(DBEdit11);
                    travaEspecie();
                } else if (e->IsEmpty() && buscaEspecie != 0) {
                    // The lookup depends on the payment condition and the category code, so both
                    // must have been settled in the earlier steps.
                    const double especie =
                        buscaEspecieCobrancaPadrao(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), valorNumerico(DBEdit3), cliente.toDouble(),
                                                   campo("CODIGO_EMPRESA")->AsFloat());
                    campo("ID_ESPECIE_COBRANCA")->SetAsFloat(especie);
                    auto r = BuscaRegistro(QStringLiteral("NOVRA_FIN.ESPECIE_COBRANCA"),
                                           QStringLiteral("DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                           QString(), especie);
                    // The description and type come from the species record, because the lookup
                    // above returns only its id.
                    especieDoRegistro(r.get());
                    travaEspecie();
                } else if (e->IsEmpty()) {
                    auto a = NovaConsulta(
                        QStringLiteral("SELECT ID_ESPECIE_COBRANCA FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
                    a->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
                    a->Open();
                    if (a->RecordCount() == 1) {
                        campo("ID_ESPECIE_COBRANCA")->SetValue(a->Fields(0)->Value());
                        // The species exit fills and checks what belongs to the id just set, and
                        // the lock follows it.
                        DBEdit11Exit(DBEdit11);
                        travaEspecie();
                    }
                }
            }

            // 15. The client's species allowed for the condition.
            if (campo("ID_ESPECIE_COBRANCA")->IsNull() || DataSetModificado(MainTable)) {
                // Both counters are recalculated from a narrower set than in step 14: only the
                // client's species that are allowed for the chosen condition. From here on
                // especie_pagamento_cliente is a real count instead of 0 or 1.
                especie_pagamento_cliente_padrao = 0;
                // Both totals are window values repeated on each row, so one row tells how many
                // species are allowed and how many are default. The sort puts a default species
                // first, which is the row toma reads.
                auto q = NovaConsulta(QStringLiteral(
                    "SELECT /*PRG#270*/ COUNT(DISTINCT(E.ID_ESPECIE_COBRANCA)) OVER() ESPECIE_COBRANCA, E.ID_ESPECIE_COBRANCA, E.DESCRICAO, EC.PADRAO,\n"
                    "       E.TIPO, E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA, SUM(NVL(EC.PADRAO, 0)) OVER() TOTAL_PADRAO\n"
                    "  FROM NOVRA_FIN.ESPECIE_COBRANCA E JOIN NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
                    " WHERE EC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                    "   AND NOVRA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1\n"
                    " ORDER BY NVL(EC.PADRAO, 0) DESC"));
                q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
                q->ParamByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsFloat(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat());
                q->Open();
                especie_pagamento_cliente = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ESPECIE_COBRANCA"))->AsInteger();
                especie_pagamento_cliente_padrao = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("TOTAL_PADRAO"))->AsInteger();
                // Copies the current row of the given query into the header. It serves both the
                // client's and the agent's query, so each must select the same species columns.
                auto toma = [&](TQuery *e) {
                    campo("ID_ESPECIE_COBRANCA")->SetValue(e->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value());
                    campo("DESCRICAO_ESPECIE_COBRANCA")->SetValue(e->FieldByName(QStringLiteral("DESCRICAO"))->Value());
                    campo("TIPO_ESPECIE_COBRANCA")->SetValue(e->FieldByName(QStringLiteral("TIPO"))->Value());
                    // FindField is used because the minimum instalment field may be absent from
                    // the table, in which case it is skipped. The amount is shown only when the
                    // species validates a minimum, otherwise the text says there is none.
                    if (TField *f = MainTable->FindField(QStringLiteral("DESCR_VALOR_MIN_PARCELA")))
                        f->SetAsString(e->FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsInteger() == 1
                                           ? FormatFloat(QStringLiteral(",0.00"), e->FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->AsFloat())
                                           : QStringLiteral("Não há"));
                };
                // Example with totals as count/defaults: 1/0 takes the species and locks it; 3/1
                // takes the default, locked only if BUSCA_ESPECIE_COBRANCA_VENDA is not zero; 3/0
                // looks to the agent; 3/2 is ambiguous and chooses nothing.
                if (especie_pagamento_cliente == 1) {
                    toma(q.get());
                    DBEdit11->setEnabled(false);
                    b_especie_cobranca->setEnabled(false);
                    cor(DBEdit11, false);
                    EspeciePagamento_OK = true;
                } else if (especie_pagamento_cliente > 1 && especie_pagamento_cliente_padrao == 1) {
                    toma(q.get());
                    const bool trava = buscaEspecie != 0;
                    DBEdit11->setEnabled(!trava);
                    b_especie_cobranca->setEnabled(!trava);
                    cor(DBEdit11, !trava);
                } else if (especie_pagamento_cliente > 1 && especie_pagamento_cliente_padrao == 0) {
                    auto a = NovaConsulta(QStringLiteral(
                        "SELECT /*PRG#270*/ COUNT(DISTINCT(E.ID_ESPECIE_COBRANCA)) OVER() ESPECIE_COBRANCA, E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO,\n"
                        "       E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA\n"
                        "  FROM NOVRA_FIN.ESPECIE_COBRANCA E JOIN NOVRA_FIN.ESPECIE_COBRANCA_REPRES ECR ON ECR.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
                        " WHERE ECR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"));
                    a->ParamByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(campo("CODIGO_REPRESENTANTE")->Value());
                    a->Open();
                    // The agent's species is taken only when it is the single one. The field's
                    // lock is left as it was.
                    if (!a->IsEmpty() && a->FieldByName(QStringLiteral("ESPECIE_COBRANCA"))->AsInteger() == 1)
                        toma(a.get());
                }
            }

            // 16. Registration data, each through the client's own entity.
            if (!campo("CODIGO_CLIENTE")->IsNull()) {
                // Shows the message and aborts, so the checks stop at the first problem and the
                // user sees one message at a time. The lambdas below rely on it not returning.
                auto aviso = [](const QString &t) {
                    MessageBox(t, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                    Abort();
                };
                // The LEFT JOINs keep the row even when the postal code or the city is unknown.
                // With inner joins the row would vanish, and the test for an empty result would
                // skip the check exactly when data is missing.
                auto ent = NovaConsulta(QStringLiteral(
                    "SELECT /*PRG#270*/ E.CODIGO_ENTIDADE, E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
                    "  FROM NOVRA_FIN.CLIENTE CL JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE\n"
                    "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = E.CEP\n"
                    "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                    " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
                ent->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
                ent->Open();
                // Goes from the cause to the consequence: no postal code, then no city for it,
                // then no IBGE code for the city. A postal code that is not registered also ends
                // in the second message, as the join leaves ID_CIDADE null.
                auto cidade = [&](TQuery *q, const QString &semCep, const QString &semCidade) {
                    if (q->FieldByName(QStringLiteral("CEP"))->AsString().trimmed().isEmpty())
                        aviso(semCep);
                    if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
                        aviso(semCidade + QStringLiteral("\nCEP: ") + q->FieldByName(QStringLiteral("CEP"))->AsString());
                    if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
                        aviso(QStringLiteral("Verifique o cadastro de cidade!\nCódigo do município no IBGE não informado!\nCidade: ")
                              + q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ")
                              + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
                };
                if (!ent->IsEmpty())
                    cidade(ent.get(), QStringLiteral("Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!"),
                           QStringLiteral("Verifique o cadastro de CEP!\nCidade não informada para o CEP da entidade do cliente!"));
                // The client record has its own postal code, separate from the entity's, so the
                // same check is repeated with texts that point to the client's detail.
                auto cli = NovaConsulta(QStringLiteral(
                    "SELECT /*PRG#270*/ CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, CL.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE\n"
                    "  FROM NOVRA_FIN.CLIENTE CL LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = CL.CEP\n"
                    "  LEFT JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                    " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
                cli->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
                cli->Open();
                if (!cli->IsEmpty())
                    cidade(cli.get(), QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\nCEP do cliente não informado!"),
                           QStringLiteral("Verifique o cadastro de CEP!\nCidade não informada para o CEP do cliente!"));
            }

            // 17.
            pnlSituacaoPagamento->setVisible(campo("TIPO_ESPECIE_COBRANCA")->AsString() == QLatin1String("CT"));
            AjustaPainelCredito();

            // 18. Focus on what is still missing, or the items.
            preenchendo.reset();
            if (inserindo() && Agente_OK) {
                // The order of the pairs is the order of priority: the first flag that is false
                // decides where the focus goes.
                const std::pair<bool, QWidget *> ordem[] = {
                    {Cliente_OK, DBEdit1},           {Secao_OK, DBEdit4},           {Categoria_OK, Panel_Secao},
                    {TabelaPreco_OK, DBEdit3},       {CondicaoPagamento_OK, DBEdit5}, {EspeciePagamento_OK, DBEdit6},
                    {NotaDevolucao_Ok, DBEdit11},    {DataEntrega_OK, pnlNotaDevolucao}, {QuantidadePrevista_OK, pnlDataEntrega}};
                bool completo = true;
                for (const auto &[ok, destino] : ordem) {
                    if (ok)
                        continue;
                    completo = false;
                    // If the destination is disabled or hidden the focus stays where it is. The
                    // loop still ends, and the items are not started, because a flag is missing.
                    if (destino->isEnabled() && destino->isVisibleTo(this))
                        SetActiveControl(destino);
                    break;
                }
                // The items start on their own only on a new order with the agent and all nine
                // flags in order.
                if (completo)
                    InicioAutomaticoItens();
            }
        }
    }

    // 20. Discounts, freight default and the credit.
    if (vcodClienteAntigo != vcodClienteNovo)
        vExecutouAtualizacaoLimiteCredCliente = false;
    if (!campo("CODIGO_ENTIDADE_CLIENTE")->AsString().trimmed().isEmpty())
        CarregaCreditoCliente();
    Visualiza_Descontos();
    carregaModalidadeFretePadrao();

    // 21. An inactive entity is refused.
    if (Cliente_OK) {
        // Checks activity on the entity, not on the client record, so the entity id is first
        // looked up from the client code. A refusal at this point comes after the header was
        // filled and the credit loaded; the abort stops the exit but does not clear those values.
        const QVariant entidade = BuscaValor(QStringLiteral("novra_fin.cliente"), QStringLiteral("id_entidade"), QStringLiteral("codigo_cliente"), QString(),
                                             campo("CODIGO_CLIENTE")->Value());
        if (EntidadeAtiva(entidade.toDouble()) == 0) {
            MessageBox(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                       QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            Abort();
        }
    }
}

// Reads a number from an edit control. A widget that is not a TEdit, empty text and text that is
// not a number all give 0, so the caller cannot tell these cases from a real zero.
double TF_DigitacaoPedidoDetalhe::valorNumerico(QWidget *edit) const
{
    auto *e = qobject_cast<TEdit *>(edit);
    bool ok = false;
    const double v = e ? e->Text().trimmed().toDouble(&ok) : 0;
    return ok ? v : 0;
}

// Reopens the entity and client queries for the entity code in the header and copies the client's
// code, name and state back. It writes to header fields, so the table must be in insert or edit
// state. Q_Cliente stays open, because the exit reads further columns from it.
void TF_DigitacaoPedidoDetalhe::leDadosCliente()
{
    // The queries are closed first so that the new parameter values take effect when they are
    // opened again.
    Q_Entidade->Close();
    Q_Entidade->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Entidade->Open();
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(campo("CODIGO_ENTIDADE_CLIENTE")->Value());
    Q_Cliente->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(campo("CODIGO_EMPRESA")->Value());
    Q_Cliente->Open();
    campo("CODIGO_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    campo("NOME_CLIENTE")->SetValue(Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
    vUf_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
}

// Takes the region from the client record and writes its number and name to the header. With no
// region it informs the user and aborts, so code after a normal return can count on the region
// being filled.
void TF_DigitacaoPedidoDetalhe::regiaoDoCliente(const QVariant &cliente)
{
    const QVariant regiao =
        BuscaValor(QStringLiteral("NOVRA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente);
    if (regiao.isNull()) {
        MessageBox(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\n"
                                  " Cadastre uma região para o cliente ou informe uma região \n"
                                  " na tela de seleção de pedidos."),
                   QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    campo("SEQUENCIAL_REGIAO_VENDA")->SetValue(regiao);
    campo("REGIAO_VENDA")->SetValue(
        BuscaValor(QStringLiteral("NOVRA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao));
}

// Works from the client back to the agent when the header has no agent yet. It loads the client,
// takes its region and looks for agents linked to the client in that region: none aborts, exactly
// one is adopted, and several leave the agent empty for the user to choose.
void TF_DigitacaoPedidoDetalhe::PreencheClienteAgente()
{
    // The client must be read before the region, since the region is looked up by the
    // CODIGO_CLIENTE that this call writes.
    if (!DBEdit4->Text().trimmed().isEmpty() && DataSetModificado(MainTable) && !sair)
        leDadosCliente();
    regiaoDoCliente(campo("CODIGO_CLIENTE")->Value());
    // The client's active agents that sell in the header's region.
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG#270*/ A.CODIGO_REPRESENTANTE, A.ENTIDADE_REPRESENTANTE, COUNT(*) OVER () qtde_agente FROM (\n"
        "SELECT DISTINCT CR.CODIGO_REPRESENTANTE, E.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE\n"
        "  FROM NOVRA_FIN.CLIENTE_REPRESENTANTE CR\n"
        "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
        "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN NOVRA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
        "  JOIN NOVRA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
        "  JOIN NOVRA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
        " WHERE CR.CODIGO_CLIENTE = :codigo_cliente AND RV.SEQUENCIAL_REGIAO_VENDA = :regiao_venda")
        + kLinkAtivo + QStringLiteral(") A"));
    q->ParamByName(QStringLiteral("codigo_cliente"))->SetValue(campo("CODIGO_CLIENTE")->Value());
    q->ParamByName(QStringLiteral("regiao_venda"))->SetValue(campo("SEQUENCIAL_REGIAO_VENDA")->Value());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Não existe Representante relacionado com este cliente!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        if (DBEdit4->isEnabled() && DBEdit4->isVisibleTo(this))
            SetActiveControl(DBEdit4);
        else
            SetActiveControl(pnlAgenteCliente);
        Abort();
    }
    if (q->FieldByName(QStringLiteral("qtde_agente"))->AsInteger() != 1)
        return;
    // The client's only agent is taken, also into an empty agent field: the client's exit then
    // checks the link and fills the header from it.
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetValue(q->FieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE"))->Value());
    DBEdit1Exit(DBEdit1);
    // When the call came from DBEdit4Exit the flag is set and that exit simply carries on after
    // the return. From elsewhere the client's exit has not run yet, so it is started here.
    if (!saindoCliente)
        DBEdit4Exit(DBEdit4);
}
