// " Títulos a Pagar " of the "Fin&anceiro" tab: the invoice's payable titles. A new title is
// proposed for what advances and withheld taxes leave of the invoice and opened in the payables
// list and editor (created unshown for the one action); a title is changed there, deleted or, for
// an advance or a contract title, detached from the invoice. Every write of one action is one
// transaction.
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/UpdateSQL.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <memory>

using nota_entrada::campo;

namespace {

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
void informacao(const QString &texto) { MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION); }

// Runs a query and returns the first column of its first row. A null result means either that no
// row came back or that the stored value is null; callers that don't care which pass it through
// numero to get 0. The names in params must match the placeholders in the SQL.
QVariant escalar(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    auto q = NovaConsulta(sql);
    for (const auto &p : params)
        q->ParamByName(QString::fromLatin1(p.first))->SetValue(p.second);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Runs one write statement and opens no unit of work itself. Its callers here already hold a
// UnidadeTrabalho, which is what ties several of these statements together.
void executa(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    auto q = NovaConsulta(sql);
    for (const auto &p : params)
        q->ParamByName(QString::fromLatin1(p.first))->SetValue(p.second);
    q->ExecSQL();
}

// Null counts as 0, so sums and optional settings can be used in arithmetic and comparisons
// without a separate test.
double numero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Drops the time of day. A null field gives an invalid QDate, which callers detect with isValid.
QDate dia(TField *f) { return f->IsNull() ? QDate() : f->AsDateTime().date(); }

// The payables list of one action, created unshown and opened on a title (1 for a new one) with
// every situation the user may see; freed when the action ends.
std::unique_ptr<TF_Titulo_Pagar> abreLista(double chave)
{
    std::unique_ptr<TF_Titulo_Pagar> lista(CreateForm<TF_Titulo_Pagar>());
    F_Titulo_Pagar = lista.get();  // its destruction clears it
    TQuery *q = lista->Q_TituloPagar;
    lista->SQL_INICIAL_Filtro = q->SQL.Text();
    lista->Q_Empresa->Close();
    lista->Q_Empresa->Open();
    q->Close();
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    for (const char *p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    q->Open();
    return lista;
}

// The editor as the invoice opens it: no new record from it, its origin fixed.
void preparaEditor()
{
    // The global editor has to exist at this point; both callers come here after abreLista and
    // while its list is still alive.
    TF_Titulo_Pagar_Detalhe *e = F_Titulo_Pagar_Detalhe;
    e->AtivaOuDesativa = true;
    e->B_Novo->setVisible(false);
    e->Novo1->setVisible(false);
    e->Novo1->setEnabled(false);
    // Without its shortcut the hidden menu item cannot be reached from the keyboard either.
    e->Novo1->ShortCut = 0;
    e->RG_Origem->setEnabled(false);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::montaTitulos()
{
    // The update object gets a delete statement and nothing else here, since titles are inserted
    // and changed through the payables list's own query. The key comes from the OLD_ value, that
    // is, the row as it was read.
    Upd_Titulo_Pagar = new TUpdateSQL(this);
    Upd_Titulo_Pagar->setObjectName(QStringLiteral("Upd_Titulo_Pagar"));
    Upd_Titulo_Pagar->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR"));
    // The invoice's own titles with their value, and the advances and contract titles linked to
    // it with the part of them that settles it.
    const QString colunas = QStringLiteral("T.*, TP.MULTA, TP.MORA_DIARIA, TP.DESPESAS, TP.ABATIMENTO, TP.DESCONTO, I.CIFRA");
    // Both halves of the union use these joins and the column list above, which keeps their
    // columns equal in number and order. Each half therefore has to give the title view the alias
    // T.
    const QString juncoes = QStringLiteral("  JOIN NOVRA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                                           "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n");
    TQuery *q = Q_Titulo_Pagar;
    // The first half takes the invoice's titles that have no row in VENCIMENTOS_NOTA, the second
    // those linked through that table. The NOT EXISTS matters because UNION ALL keeps duplicates,
    // and a title with both its invoice key and a link would otherwise show twice. VALOR_TOTAL is
    // summed per half: with own titles of 300 and 200 and an advance of 100 paid, the own rows
    // carry 500 and the advance row 100.
    q->SQL.SetText(QStringLiteral("SELECT /*PRG #1754*/ X.* FROM (\n"
                                  "SELECT ") + colunas + QStringLiteral(", T.VALOR VALOR_TITULO,\n"
                                  "       (SELECT SUM(T2.VALOR) FROM NOVRA_FIN.TITULO_PAGAR T2 WHERE T2.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
                                  "           AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V2 WHERE V2.SEQUENCIAL_TITULO_PAGAR = T2.SEQUENCIAL_TITULO_PAGAR)) VALOR_TOTAL\n"
                                  "  FROM NOVRA_FIN.V_TITULO_PAGAR T\n") + juncoes + QStringLiteral(
                                  " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                  "   AND NOT EXISTS (SELECT 1 FROM NOVRA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                                  "UNION ALL\n"
                                  "SELECT ") + colunas + QStringLiteral(", VN.VALOR_PAGO VALOR_TITULO,\n"
                                  "       (SELECT SUM(V3.VALOR_PAGO) FROM NOVRA_MAT.VENCIMENTOS_NOTA V3 WHERE V3.SEQUENCIAL_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL\n"
                                  "  FROM NOVRA_MAT.VENCIMENTOS_NOTA VN\n"
                                  "  JOIN NOVRA_FIN.V_TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR\n") + juncoes + QStringLiteral(
                                  " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                  ") X ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR"));
    q->AddField(QStringLiteral("DATA_VENCIMENTO"), TFieldType::DateTime);
    q->SetUpdateObject(Upd_Titulo_Pagar);
    // With cached updates a row deleted from this dataset stays in the database until the updates
    // are applied.
    q->SetCachedUpdates(true);
    q->AfterOpen = [this](TDataSet *ds) { Q_Titulo_PagarAfterOpen(ds); };
    q->AfterScroll = [this](TDataSet *ds) { Q_Titulo_PagarAfterScroll(ds); };

    Q_Empenho = NovaQuery(this, QStringLiteral("Q_Empenho"),
                          QStringLiteral("SELECT /*PRG #1754*/ F.CODIGO_EMPENHO FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    Q_VerificaTransportadora = importacao_xml::NovaVerificaTransportadora(this);
    // MAX without GROUP BY returns one row even when nothing matches, with a null value then. The
    // NVL on OPERACAO keeps bulletins that have no operation, because in SQL a null compared with
    // 'R' is not true and would drop them.
    Q_TaxaDescontoContratual = NovaQuery(this, QStringLiteral("Q_TaxaDescontoContratual"),
                                         QStringLiteral("SELECT /*PRG #1754*/ MAX(NVL(IP.DESCONTO_CONTRATUAL, 0)) DESCONTO_CONTRATUAL\n"
                                                        "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                                        "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
                                                        "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO\n"
                                                        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R'"));

    b_add_vencimento->OnClick = [this](QObject *s) { b_add_vencimentoClick(s); };
    b_modifica_vencimento->OnClick = [this](QObject *s) { b_modifica_vencimentoClick(s); };
    b_exclui_vencimento->OnClick = [this](QObject *s) { b_exclui_vencimentoClick(s); };
    // The double click goes through the button and its enabled state, so it cannot open a title
    // that the button would refuse.
    view_Titulo_Pagar->OnDblClick = [this](QObject *) {
        if (b_modifica_vencimento->isEnabled())
            b_modifica_vencimento->Click();
    };
    montaContrato();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterOpen(TDataSet *ds)
{
    // Columns are looked up with FindField, so one that is absent from the result is passed over
    // instead of failing the open. A value of 1234.5 is shown with a thousands separator and two
    // decimals.
    for (const char *c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA"})
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.00");
}

// Sets the buttons and their menu items for the row the cursor has reached. Both must change
// together, as the menu items lead to the same actions.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll(TDataSet *ds)
{
    // In situation F the buttons keep the state they were given elsewhere; scrolling must not
    // enable them again.
    if (situacao() == QLatin1String("F"))
        return;
    const bool livre = v_credito_icms_ativo_permanente == 0;
    const bool tem = !ds->IsEmpty();
    // A title that comes from a tax row of the invoice can be changed but not deleted from here; a
    // row with a null SEQUENCIAL_TRIBUTACAO_ENTRADA allows both.
    const bool exclui = tem && livre && campo(ds, "SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull();
    b_modifica_vencimento->setEnabled(tem && livre);
    Modifica3->setEnabled(tem && livre);
    b_exclui_vencimento->setEnabled(exclui);
    Exclui3->setEnabled(exclui);
}

// Narrows the title buttons by two conditions on the invoice, the first taking precedence. When
// neither applies, the buttons stay as they are.
void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar()
{
    if (vObrigatorioTituloPagar == 2) {
        habilitaBotoesTitulo(false);
        return;
    }
    if (contrato_despesa != 1)
        return;
    const bool tem = Q_Titulo_Pagar->Active() && !Q_Titulo_Pagar->IsEmpty();
    // Everything is switched off first and the change button enabled afterwards; the other way
    // round this call would switch it off again. What remains for an invoice with contrato_despesa
    // 1 is changing an existing title.
    habilitaBotoesTitulo(false);
    b_modifica_vencimento->setEnabled(tem && v_credito_icms_ativo_permanente == 0);
    Modifica3->setEnabled(b_modifica_vencimento->isEnabled());
}

// Blocks a new title while a withheld tax of the invoice that must generate its own title has no
// settings for the invoice's company. The invoice is found through the key in MainTable.
bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double)
{
    // The NOT EXISTS keeps just the tax types without a settings row for the company, and the
    // grouping lists a type once even when several tax rows use it. Null flags count as 0, so such
    // types are not demanded.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ TI.TIPO_IMPOSTO, TI.DESCRICAO\n"
                                         "  FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE\n"
                                         "  JOIN NOVRA_FIS.TIPO_IMPOSTO TI ON TI.TIPO_IMPOSTO = TE.CODIGO_TIPO_IMPOSTO\n"
                                         "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = TE.SEQUENCIAL_NOTA_ENTRADA\n"
                                         " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                                         "   AND NVL(TI.RETENCAO_FONTE, 0) = 1 AND NVL(TI.GERA_TITULO_PAGAR, 0) = 1\n"
                                         "   AND NOT EXISTS (SELECT 1 FROM NOVRA_FIS.TIPO_IMPOSTO_TITULO TT\n"
                                         "                    WHERE TT.TIPO_IMPOSTO = TI.TIPO_IMPOSTO AND TT.CODIGO_EMPRESA = N.CODIGO_EMPRESA)\n"
                                         " GROUP BY TI.TIPO_IMPOSTO, TI.DESCRICAO ORDER BY TI.TIPO_IMPOSTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
    // No row means nothing is left to configure, which includes an invoice without such taxes.
    if (q->IsEmpty())
        return true;
    QString texto = QStringLiteral("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\n\nTipo Imposto: ");
    for (q->First(); !q->Eof(); q->Next())
        texto += QLatin1Char('\n') + q->Fields(0)->AsString() + QStringLiteral(" - ") + q->Fields(1)->AsString();
    aviso(texto);
    return false;
}

// Gives the suggested due date as dd/MM/yyyy text, counted from the issue date and not from the
// entry date. It stays empty without an issue date or when no number of days is found. An invoice
// issued on 10/03 with 30 days yields 09/04. For a tipo other than 1 the caller must have filled
// list 70 beforehand.
void TF_Nota_Entrada_Detalhe_Novo::DataVencimentoSugerida(int tipo, QString &data)
{
    data.clear();
    TDataSet *n = MainTable;
    const QDate emissao = dia(campo(n, "DATA_EMISSAO"));
    if (!emissao.isValid())
        return;
    const QVariant nota = campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    // -1 stands for "nothing found", because 0 is a real answer: due on the issue date itself.
    int dias = -1;
    if (tipo == 1) {
        // The payment rows of the delivered orders' purchase processes, by their own due date.
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(FP.DIAS, 0) DIAS\n"
                                             "  FROM NOVRA_MAT.ORDEM_COMPRA_ENTREGUE OCE\n"
                                             "  JOIN NOVRA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = OCE.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = OCE.NUMERO_ORDEM_COMPRA\n"
                                             "  JOIN NOVRA_MAT.PAGAMENTO_COMPRA PC ON PC.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR\n"
                                             "       AND PC.ANO_PROCESSO = OC.ANO_PROCESSO AND PC.NUMERO_PROCESSO = OC.NUMERO_PROCESSO\n"
                                             "  JOIN NOVRA_MAT.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = PC.ID_FORMA_PAGAMENTO\n"
                                             " WHERE OCE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(FP.DIAS, 0) >= 0\n"
                                             " ORDER BY PC.DATA_VENCIMENTO, PC.ID_PAGAMENTO_COMPRA"));
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
        q->Open();
        if (!q->IsEmpty()) {
            // Just the first row counts, the payment with the earliest due date; later instalments
            // don't influence the suggestion.
            dias = q->Fields(0)->AsInteger();
        } else {
            // The company's minimum is used only when the orders have no payment row. A minimum of
            // 0 or null leaves the suggestion empty.
            const double minimo = numero(escalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM NOVRA_FIN.PARAMETROS "
                                                                "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                                 {{"CODIGO_EMPRESA", campo(n, "CODIGO_EMPRESA")->Value()}}));
            if (minimo > 0)
                dias = int(minimo);
        }
    } else {
        // The payment condition of the bulletins' orders (key 70), its shortest instalment first.
        const QVariant menor = escalar(QStringLiteral("SELECT /*PRG #1754*/ MIN(PC.QUANTIDADE_DIAS) FROM NOVRA.CLAUSULA_IN C\n"
                                                      "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.NUMERO\n"
                                                      "  JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                                      "  JOIN NOVRA_VEN.PARCELA_CONDICAO PC ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                                                      " WHERE C.CHAVE = 70"),
                                       {});
        // MIN over no rows is null, which must not turn into 0 days, so it is tested before the
        // conversion.
        if (!menor.isNull())
            dias = menor.toInt();
    }
    if (dias >= 0)
        data = emissao.addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads the freight setting for the invoice's current supplier and category, querying again on
// each call so that a change of either is seen. No matching row gives 0, which sends the add and
// delete handlers down the ordinary title path.
int TF_Nota_Entrada_Detalhe_Novo::geraTituloFreteAuto()
{
    TQuery *q = Q_VerificaTransportadora;
    q->Close();
    q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(campo(MainTable, "CODIGO_FORNECEDOR")->Value());
    q->ParamByName(QStringLiteral("sequencial_categoria_entrada"))->SetValue(campo(MainTable, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    q->Open();
    q->First();
    return q->IsEmpty() ? 0 : campo(q, "GERA_TITULO_FRETE_AUTO")->AsInteger();
}

// Tells whether the database user may use a title kind. A null kind is refused without asking the
// database. The user name is trimmed and upper-cased on both sides, so " ana" and "ANA" are the
// same user.
bool TF_Nota_Entrada_Detalhe_Novo::especieLiberada(const QVariant &especie)
{
    if (especie.isNull())
        return false;
    return numero(escalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_FIN.ESPECIE_TITULO_USUARIO "
                                         "WHERE ID_ESPECIE_TITULO = :ESPECIE AND UPPER(TRIM(USUARIO)) = :USUARIO"),
                          {{"ESPECIE", especie}, {"USUARIO", UsuarioBanco().trimmed().toUpper()}})) > 0;
}

// Gets the title number from the COMPLEMENTO_TITULO procedure, which receives the invoice's key,
// its complement number and the company's complement setting, with a missing setting sent as 0.
QString TF_Nota_Entrada_Detalhe_Novo::numeroTituloNota()
{
    TDataSet *n = MainTable;
    const QVariant complemento = escalar(QStringLiteral("Select /*PRG #1754*/ COMPLEMENTO_TITULO FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                         {{"CODIGO_EMPRESA", campo(n, "CODIGO_EMPRESA")->Value()}});
    auto sp = NovaConsulta(QStringLiteral("BEGIN NOVRA_FIN.COMPLEMENTO_TITULO(:P_SEQUENCIAL_NOTA_ENTRADA, :P_COMPLEMENTO_TITULO, :p_numero_complemento, "
                                          ":P_COMPLEMENTO_TITULO_NUMERO); END;"));
    sp->ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"))->SetValue(campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value());
    sp->ParamByName(QStringLiteral("P_COMPLEMENTO_TITULO"))->SetAsFloat(numero(complemento));
    sp->ParamByName(QStringLiteral("p_numero_complemento"))->SetValue(campo(n, "NUMERO_COMPLEMENTO")->Value());
    TParam *saida = sp->ParamByName(QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"));
    // The direction has to be set before ExecSQL, since the number comes back through this same
    // parameter; the empty text is its starting value.
    saida->ParamType = TParamType::ptInputOutput;
    saida->SetAsString(QString());
    sp->ExecSQL();
    return saida->AsString();
}

// Proposes a new title in stages: checks, storing the invoice, the offer of advances, the amount
// still open, the collecting company, the supplier, the title kind and the due date. The payables
// row is inserted after those stages, so a refusal in any of them leaves no half-made title.
// Invoices with the freight setting leave this path before the kind check and get their titles
// from geraTitulosFrete.
void TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick(QObject *)
{
    if (!verificaDivergenciaRateioItem())
        return;
    if (!b_add_vencimento->isEnabled())
        return;
    // Remembered so that fim can put MainTable back once the payables forms have run. The cast
    // gives null when MainTable is not a TQuery, and then nothing is restored.
    TQuery *notaQuery = qobject_cast<TQuery *>(MainTable);
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(campo(MainTable, "NOTA_ENTRADA")->AsFloat()))
        return;
    flag = QStringLiteral("Adiciona");
    // Runs before the key, the company and the total are read, so those reflect the invoice as
    // this call leaves it.
    gravaEMantemEdicao();
    TDataSet *n = MainTable;
    const QVariant nota = campo(n, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QVariant empresa = campo(n, "CODIGO_EMPRESA")->Value();

    Q_Empenho->Close();
    Q_Empenho->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(campo(n, "CODIGO_FORNECEDOR")->Value());
    Q_Empenho->Open();

    // Common ending for the paths that finish normally or have nothing to add: the invoice's
    // dataset is put back first, because the reopening and the field states that follow depend on
    // it.
    auto fim = [&] {
        if (notaQuery)
            MainTable = notaQuery;
        reabreNaNota(Q_Titulo_Pagar);
        habilitaDesabilitaCampos();
    };

    const double total = campo(n, "VALOR_TOTAL")->AsFloat();
    const double s1 = numero(escalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR_PAGO), 0) FROM NOVRA_MAT.VENCIMENTOS_NOTA "
                                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                                     {{"S", nota}}));
    // Advances are offered while the linked amounts don't cover the invoice. The picker can link
    // more of them, which is why the sum is read again below instead of reusing s1.
    if (total > s1)
        abreTitulosAdiantamento();

    // Linked tax titles are left out of this sum, because withheld taxes are deducted separately
    // through retido and would otherwise count twice.
    const double s2 = numero(escalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(V.VALOR_PAGO), 0) FROM NOVRA_MAT.VENCIMENTOS_NOTA V\n"
                                                    "  JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
                                                    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :S AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"),
                                     {{"S", nota}}));
    if (s2 == 0 && total == 0) {
        aviso(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
        return;
    }
    // Equality is let through here: an invoice exactly covered by its links ends quietly at the
    // rounding test below, without a message.
    if (total < s2) {
        aviso(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
        return;
    }
    // With a total of 1000.00, advances of 300.00 and withheld taxes of 50.00, restante is 700.00
    // and the proposed title is worth 650.00.
    const double restante = total - s2;
    // A withheld tax lowers the title when it generates no title of its own, or when it generates
    // one and is also flagged CONSIDERA_VALOR_FINANCEIRO. One that generates a title without that
    // flag is not deducted.
    const double retido = numero(escalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(TE.IMPOSTO_CREDITADO), 0) FROM NOVRA_MAT.TRIBUTACAO_ENTRADA TE\n"
                                                        "  JOIN NOVRA_FIS.TIPO_IMPOSTO TI ON TI.TIPO_IMPOSTO = TE.CODIGO_TIPO_IMPOSTO\n"
                                                        " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :S AND NVL(TI.RETENCAO_FONTE, 0) = 1\n"
                                                        "   AND ((NVL(TI.GERA_TITULO_PAGAR, 0) = 1 AND NVL(TI.CONSIDERA_VALOR_FINANCEIRO, 0) = 1)\n"
                                                        "        OR NVL(TI.GERA_TITULO_PAGAR, 0) = 0)"),
                                         {{"S", nota}}));
    // Both amounts are rounded to cents before they are compared, so that a remainder such as
    // 0.004 does not lead to a title.
    if (ArredondaCasas(restante, 2) - ArredondaCasas(retido, 2) <= 0) {
        fim();
        return;
    }

    // The collecting company: the financial parameters', the user's, else the current one.
    QVariant local = escalar(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                             {{"E", EmpresaAtual()}});
    // The first lookup goes by the current company, the second by the user and the invoice's
    // company. A 0 from the first counts as not configured, whereas the second gives way to the
    // current company only when it is null.
    if (local.isNull() || numero(local) == 0)
        local = escalar(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL FROM NOVRA_FIN.PARAMETRO_LOCAL_COBRANCA "
                                       "WHERE UPPER(TRIM(USUARIO)) = :U AND CODIGO_EMPRESA = :E"),
                        {{"U", UsuarioBanco().trimmed().toUpper()}, {"E", empresa}});
    if (local.isNull())
        local = EmpresaAtual();

    QVariant fornecedor = campo(n, "CODIGO_FORNECEDOR")->Value();
    // An invoice without a supplier code, null or 0, falls back to its client. The client's code
    // is then used as the supplier's, provided that the client's entity has a relationship of type
    // code 3.
    if (numero(fornecedor) == 0) {
        const QVariant cliente = campo(n, "CODIGO_CLIENTE")->Value();
        const double tipo3 = numero(escalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_FIN.CLIENTE C\n"
                                                           "  JOIN NOVRA_VEN.RELACIONAMENTO_ENTIDADE RE ON RE.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                                           "  JOIN NOVRA_VEN.TIPO_ENTIDADE TE ON TE.ID_TIPO_ENTIDADE = RE.TIPO_RELACIONAMENTO\n"
                                                           " WHERE C.CODIGO_CLIENTE = :C AND TE.CODIGO_TIPO_ENTIDADE = 3"),
                                            {{"C", cliente}}));
        if (cliente.isNull() || tipo3 == 0) {
            aviso(QStringLiteral("Atenção! Este cliente não é um fornecedor!"));
            return;
        }
        fornecedor = cliente;
    }

    if (geraTituloFreteAuto() != 0) {
        geraTitulosFrete(restante, retido, fornecedor, local);
        fim();
        return;
    }

    const QVariant daCategoria = escalar(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ESPECIE_TITULO FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA "
                                                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C"),
                                         {{"C", campo(n, "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}});
    // One permitted kind is enough, the category's or the company's default. The default is looked
    // up only when the category's kind is not allowed.
    if (!especieLiberada(daCategoria)
        && !especieLiberada(escalar(QStringLiteral("SELECT /*PRG #1754*/ SEQUENCIAL_ESPECIE_DEFAULT FROM NOVRA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E"),
                                    {{"E", empresa}}))) {
        MessageBox(QStringLiteral("Espécie de Título não permitida para o usuário! Verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }

    // The suggested due date: the bulletins' orders, else the delivered purchase orders.
    LimpaClausulaIn(70);
    QString sugestao;
    reabreNaNota(Q_BO);
    if (!Q_BO->IsEmpty()) {
        // The list holds the invoice's bulletins other than 'R' already.
        for (Q_BO->First(); !Q_BO->Eof(); Q_BO->Next())
            InsereClausulaIn(70, campo(Q_BO, "SEQUENCIAL_PEDIDO")->Value());
        // The bulletins' orders must already be in list 70, because the query for this type reads
        // its orders from there.
        DataVencimentoSugerida(0, sugestao);
    } else {
        reabreNaNota(Q_Ordem_Compra_Entregue);
        if (!Q_Ordem_Compra_Entregue->IsEmpty())
            DataVencimentoSugerida(1, sugestao);
    }

    const QDate entrada = dia(campo(n, "DATA_ENTRADA"));
    // The due date starts at the entry date plus the company's minimum, and the suggestion
    // replaces it only when later. With entry on 10/03 and a minimum of 5 days the base is 15/03:
    // a suggestion of 09/04 wins, one of 12/03 loses. InsereDataVencimentoTitulo becomes "S" in
    // both cases, as it records that a suggestion existed.
    QDate vencimento = entrada;
    const QVariant minimo = escalar(QStringLiteral("SELECT /*PRG #1754*/ DIAS_MINIMO_VENCIMENTO FROM NOVRA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                                    {{"E", empresa}});
    if (numero(minimo) > 0)
        vencimento = entrada.addDays(int(numero(minimo)));
    if (!sugestao.isEmpty()) {
        InsereDataVencimentoTitulo = QStringLiteral("S");
        QDate sugerida = QDate::fromString(sugestao, QStringLiteral("dd/MM/yyyy"));
        if (!sugerida.isValid())
            sugerida = DataHoraServidor().date();
        if (sugerida > vencimento)
            vencimento = sugerida;
    } else {
        InsereDataVencimentoTitulo.clear();
    }

    // The row is inserted once the due date is known: the editor takes the detail's state from it.
    std::unique_ptr<TF_Titulo_Pagar> lista = abreLista(1);
    TQuery *t = lista->Q_TituloPagar;
    lista->titulo = true;
    t->Insert();

    // The contractual discount of the bulletins' orders.
    double desconto = 0;
    // The parameters are opened at the first need; when already open they are used as they stand.
    if (!Q_Parametros->Active()) {
        Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        Q_Parametros->Open();
    }
    if (!Q_Parametros->IsEmpty() && campo(Q_Parametros, "GERA_DESC_TIT_ACORDO_COMERCIAL")->AsInteger() == 1) {
        reabreNaNota(Q_TaxaDescontoContratual);
        const double taxa = Q_TaxaDescontoContratual->IsEmpty() ? 0 : Q_TaxaDescontoContratual->Fields(0)->AsFloat();
        // The rate is kept, not the amount, and only if it yields at least one cent on the invoice
        // total. On 1000.00 a rate of 2 gives 20.00 and desconto becomes 2; on 10.00 a rate of
        // 0.04 rounds to 0.00 and no discount is written.
        if (ArredondaCasas(total * taxa / 100.0, 2) > 0)
            desconto = taxa;
    }

    // An invalid date becomes a null value, so an invoice without an entry date leaves the issue
    // date of the title empty.
    auto dataHora = [](const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    campo(t, "SEQUENCIAL_NOTA_ENTRADA")->SetValue(nota);
    campo(t, "CODIGO_EMPRESA")->SetValue(empresa);
    campo(t, "CODIGO_EMPRESA_LOCAL")->SetValue(local);
    campo(t, "CODIGO_FORNECEDOR")->SetValue(fornecedor);
    campo(t, "DATA_EMISSAO")->SetValue(dataHora(entrada));
    campo(t, "DATA_VENCIMENTO_ORIGINAL")->SetValue(dataHora(vencimento));
    campo(t, "DATA_VENCIMENTO")->SetValue(dataHora(vencimento));
    if (!campo(n, "CODIGO_INDICE")->IsNull()) {
        campo(t, "CODIGO_INDICE")->SetValue(campo(n, "CODIGO_INDICE")->Value());
        campo(t, "DESCRICAO_INDICE")
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), QString(),
                                  campo(n, "CODIGO_INDICE")->Value()));
    }
    campo(t, "ORIGEM")->SetAsString(QStringLiteral("M"));
    campo(t, "VALOR")->SetAsFloat(restante - retido);
    campo(t, "NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
    campo(t, "CODIGO_EMPENHO")->SetValue(Q_Empenho->IsEmpty() ? QVariant() : Q_Empenho->Fields(0)->Value());
    campo(t, "NUMERO_TITULO")->SetAsString(numeroTituloNota());
    campo(t, "RAZAO_SOCIAL_FORNECEDOR")
        ->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.Fornecedor"), QStringLiteral("Razao_Social"), QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
    // DESCONTO holds a percentage here, so it has to be written together with the "%" type.
    if (desconto > 0) {
        const QDate hoje = DataHoraServidor().date();
        campo(t, "DESCONTO")->SetAsFloat(desconto);
        // The discount runs until the due date, or until today when that date has already passed.
        campo(t, "DATA_DESCONTO")->SetValue(dataHora(hoje > vencimento ? hoje : vencimento));
        campo(t, "DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));
    }
    F_Titulo_Pagar_Detalhe->Novo1->ShortCut = 0;

    const double automatico = numero(ValorConfiguracao(QStringLiteral("insere_titulo_automatico_nf")));
    // With this setting at 1 the title is stored before the editor opens and the user then edits
    // an existing row; otherwise the editor receives the row still being inserted.
    if (automatico == 1) {
        if (campo(t, "VALOR")->AsFloat() <= 0) {
            t->Cancel();
            lista.reset();
            fim();
            return;
        }
        // The title and its cost row are stored together or not at all.
        const QVariant chave = campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value();
        {
            // Leaving this block by an exception skips confirma, so neither write is kept.
            UnidadeTrabalho unidade(t->database(), QStringLiteral("NOVRA_TITULO_NOTA"));
            t->Post();
            // Must come before the cost row, because gravaCustoTituloAutomatico reads the title's
            // value and company back from TITULO_PAGAR.
            t->ApplyUpdates();
            gravaCustoTituloAutomatico(chave);
            unidade.confirma();
        }
        // The cached changes are dropped only after the unit is confirmed; clearing them earlier
        // would lose the pending row if the confirmation failed.
        t->CommitUpdates();
        t->Close();
        t->ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        // The query is switched while closed and then reopened by the stored key, so that Edit
        // acts on the row as the database holds it.
        AtivaBlocosSQL(t, {QStringLiteral("CRITERIO-01")}, true);
        t->Open();
        t->Edit();
    }
    preparaEditor();
    lista->PreparaEditor();
    // A title stored automatically stays when the user then leaves the editor without saving;
    // the editor's nao_gravou records that case.
    F_Titulo_Pagar_Detalhe->ShowModal();
    // The list is destroyed before fim runs, so MainTable is put back after the payables form has
    // gone.
    lista.reset();
    fim();
}

// Writes the cost row of a title that was stored automatically. It belongs inside the caller's
// unit of work, after the title has been applied, and writes nothing when one of its conditions is
// not met.
void TF_Nota_Entrada_Detalhe_Novo::gravaCustoTituloAutomatico(const QVariant &titulo)
{
    TDataSet *n = MainTable;
    const QVariant corte = ValorConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const QDate entrada = dia(campo(n, "DATA_ENTRADA"));
    const double total = campo(n, "VALOR_TOTAL")->AsFloat();
    // Costs start at the configured cut-off date; an entry on that very day is included. Requiring
    // a positive total also protects the division further down.
    if (corte.isNull() || !entrada.isValid() || entrada < corte.toDateTime().date() || total <= 0)
        return;
    // One cost row is written, for the first delivered order by year and number that has a
    // commitment code, and only if the company has a cost object.
    auto q = NovaConsulta(QStringLiteral("SELECT /*+RULE*/ /*PRG #1754*/ E.CODIGO_OBJETO_CUSTO, OC.CODIGO_EMPENHO, OC.VALOR_TOTAL, OC.CODIGO_INDICE, T.VALOR\n"
                                         "  FROM NOVRA_FIN.TITULO_PAGAR T\n"
                                         "  JOIN NOVRA_MAT.ORDEM_COMPRA_ENTREGUE OCE ON OCE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
                                         "  JOIN NOVRA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = OCE.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = OCE.NUMERO_ORDEM_COMPRA\n"
                                         "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
                                         " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T AND OC.CODIGO_EMPENHO IS NOT NULL AND E.CODIGO_OBJETO_CUSTO IS NOT NULL\n"
                                         " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA"));
    q->ParamByName(QStringLiteral("T"))->SetValue(titulo);
    q->Open();
    if (q->IsEmpty())
        return;
    double fator = numero(escalar(QStringLiteral("SELECT NOVRA_FIN.VALOR_INDICE(:I, :D) FROM DUAL"),
                                  {{"I", q->Fields(3)->Value()}, {"D", campo(n, "DATA_EMISSAO")->Value()}}));
    // A missing or zero index value means no conversion; leaving it at 0 would turn the cost into
    // 0.
    if (fator == 0)
        fator = 1;
    // The order's value, converted by the index at the issue date, is prorated by the title's
    // share of the invoice. An order of 100.00 at factor 5 on an invoice of 1000.00 with a title
    // of 650.00 gives 100 * 5 / 1000 * 650 = 325.00.
    const double valor = ArredondaCasas(q->Fields(2)->AsFloat() * fator / total * q->Fields(4)->AsFloat(), 2);
    executa(QStringLiteral("INSERT /*PRG #1754*/ INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, "
                           "CODIGO_EMPENHO, VALOR) VALUES (NOVRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :O, :E, :V)"),
            {{"T", titulo}, {"O", q->Fields(0)->Value()}, {"E", q->Fields(1)->Value()}, {"V", valor}});
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick(QObject *)
{
    // The state is tested again because the handler can be reached without the button, and it
    // needs a current row to read the key from.
    if (!b_modifica_vencimento->isEnabled() || !Q_Titulo_Pagar->Active() || Q_Titulo_Pagar->IsEmpty())
        return;
    TQuery *notaQuery = qobject_cast<TQuery *>(MainTable);
    flag = QStringLiteral("Modifica");
    {
        std::unique_ptr<TF_Titulo_Pagar> lista = abreLista(campo(Q_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR")->AsFloat());
        // The list is opened on exactly this title, so an empty result is taken to mean that the
        // user has no right to it.
        if (lista->Q_TituloPagar->IsEmpty()) {
            informacao(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"));
        } else {
            preparaEditor();
            const QString s = situacao();
            // Has to be set before the click below, which starts the change. The flag is raised
            // for situations beginning with C, F or R, and for invoices whose freight setting is
            // 1.
            F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado =
                s.startsWith(QLatin1Char('C')) || s.startsWith(QLatin1Char('F')) || s.startsWith(QLatin1Char('R')) || geraTituloFreteAuto() == 1;
            lista->B_Altera->Click();
        }
    }
    // By now the inner block has destroyed the payables list, so the invoice's dataset is put back
    // last and the titles are read again with the user's changes.
    if (notaQuery)
        MainTable = notaQuery;
    reabreNaNota(Q_Titulo_Pagar);
}

// Removes the current title in one of three ways: through the freight routine when that setting is
// on, by deleting it, or, for origins A and T, by cutting its link so that the title itself
// remains in the payables.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(QObject *)
{
    if (!b_exclui_vencimento->isEnabled() || !Q_Titulo_Pagar->Active() || Q_Titulo_Pagar->IsEmpty())
        return;
    TQuery *notaQuery = qobject_cast<TQuery *>(MainTable);
    const QVariant nota = campo(MainTable, "SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Disabled for the length of the run, so that a second click cannot start another removal; fim
    // enables it again when titles remain.
    b_exclui_vencimento->setEnabled(false);
    auto fim = [&] {
        if (notaQuery)
            MainTable = notaQuery;
        reabreNaNota(Q_Titulo_Pagar);
        if (!Q_Titulo_Pagar->IsEmpty())
            b_exclui_vencimento->setEnabled(v_credito_icms_ativo_permanente == 0);
    };
    try {
        const QString origem = campo(Q_Titulo_Pagar, "ORIGEM")->AsString();
        if (geraTituloFreteAuto() != 0) {
            excluiTitulosFrete();
        } else if (origem != QLatin1String("A") && origem != QLatin1String("T")) {
            // Read before the delete, as the row is gone by the time the procedure needs it.
            const QVariant tributacao = campo(Q_Titulo_Pagar, "SEQUENCIAL_TRIBUTACAO_ENTRADA")->Value();
            // The delete and the withheld-tax titles it moves are one transaction.
            UnidadeTrabalho unidade(Q_Titulo_Pagar->database(), QStringLiteral("NOVRA_EXCLUI_TITULO_NOTA"));
            {
                std::unique_ptr<TF_Titulo_Pagar> lista = abreLista(campo(Q_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR")->AsFloat());
                if (lista->Q_TituloPagar->IsEmpty()) {
                    informacao(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"));
                } else {
                    lista->v_origem = QStringLiteral("O");
                    // The editor is given this form's query, whose update object carries the
                    // delete statement, and not the list's query.
                    F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_Titulo_Pagar);
                }
            }
            // Read after the delete, from the row that is then current. Deleting the last title
            // leaves none, and 0 is passed.
            const QVariant empresa = Q_Titulo_Pagar->IsEmpty() ? QVariant(0) : campo(Q_Titulo_Pagar, "CODIGO_EMPRESA")->Value();
            auto bloco = NovaConsulta(QStringLiteral("BEGIN novra_fin.pkg_titulo_pagar.atualizaimpostotitulodatapgto(:p_sequencial_nota_entrada,"
                                                     ":p_seq_tributacao_entrada,:p_codigo_empresa); END;"));
            bloco->ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetValue(nota);
            bloco->ParamByName(QStringLiteral("p_seq_tributacao_entrada"))->SetValue(tributacao);
            bloco->ParamByName(QStringLiteral("p_codigo_empresa"))->SetValue(empresa);
            bloco->ExecSQL();
            unidade.confirma();
            if (notaQuery)
                MainTable = notaQuery;
            habilitaDesabilitaCampos();
        } else {
            // Only origin A asks for confirmation; a title of origin T is detached at once.
            // Declining still goes through fim, which enables the button again.
            if (origem == QLatin1String("A")
                && MessageBox(QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"), QStringLiteral("Confirmação"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES) {
                fim();
                return;
            }
            const QVariant titulo = campo(Q_Titulo_Pagar, "SEQUENCIAL_TITULO_PAGAR")->Value();
            // Both writes are needed to take the title off the invoice's list: with the key left
            // in the title the first half of the list query would show it, and with the link row
            // left the second half would.
            UnidadeTrabalho unidade(Q_Titulo_Pagar->database(), QStringLiteral("NOVRA_DESVINCULA_TITULO_NOTA"));
            executa(QStringLiteral("UPDATE /*PRG #1754*/ NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                    {{"T", titulo}});
            executa(QStringLiteral("DELETE /*PRG #1754*/ FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                                   "AND CODIGO_FORNECEDOR = :F AND SEQUENCIAL_TITULO_PAGAR = :T"),
                    {{"N", nota}, {"F", campo(MainTable, "CODIGO_FORNECEDOR")->Value()}, {"T", titulo}});
            unidade.confirma();
        }
    } catch (...) {
        // The unit of work is destroyed during unwinding, before this handler runs, so the list is
        // reopened on the state that follows. The error is then passed on to the caller.
        fim();
        throw;
    }
    fim();
}
