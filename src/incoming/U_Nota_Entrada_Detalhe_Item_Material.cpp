// The item editor's material, quantity, unit and warehouse: the material by own or supplier code
// with what its master gives the item, the purchase unit and the stock quantity, the warehouse,
// the returned storage shipment, and the automatic entry taxes that fill and lock the tax fields.
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_MsgRegraNaoLocalizada.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QPointer>

namespace {


void erro(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }
void informa(const QString &texto) { MessageBox(texto, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION); }

// The outgoing storage shipments an item of the note may return: the supplier's own entity as
// customer, a storage category, a product of the material. The caller adds its columns.
const char *const kRemessas = "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                              "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                              "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                              "  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
                              " WHERE NS.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1 AND F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
                              "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO IP\n"
                              "                 JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                              "                WHERE IP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.CODIGO_MATERIAL = :MATERIAL)";

}  // namespace

QVariant TF_Nota_Entrada_Detalhe_Item_Novo::valorNota(const char *c)
{
    TDataSet *n = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->MainTable : nullptr;
    TField *f = n ? n->FindField(QString::fromLatin1(c)) : nullptr;
    return f ? f->Value() : QVariant();
}

// Creates the two queries and hangs the handlers on controls that must already exist, since each
// pointer is used without a test. Neither query is opened here: unidadeCompra opens Q_Unidade once
// a material is known, and ValidaNotaAlmoxarifado opens the other.
void TF_Nota_Entrada_Detalhe_Item_Novo::ligaMaterial()
{
    // Lists just the units the material has a conversion for, so the combo cannot offer a unit
    // without one. The list depends on the material and has to be reopened when the material
    // changes, which unidadeCompra does.
    Q_Unidade = NovaQuery(this, QStringLiteral("Q_Unidade"),
                          QStringLiteral("SELECT /*PRG #1757*/ U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM NOVRA_MAT.UNIDADE_MEDIDA U\n"
                                         "  JOIN NOVRA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
                                         " WHERE C.CODIGO_MATERIAL = :material ORDER BY U.CODIGO_UNIDADE_MEDIDA"));
    DS_Unidade = new TDataSource(this);
    DS_Unidade->SetDataSet(Q_Unidade);
    DBLookupComboBox1->ListSource = DS_Unidade;
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1->ListField = QStringLiteral("DESCRICAO");
    // The item is joined by note and by received warehouse, so a row carries a material the note
    // has in that warehouse. The ORDER BY matters: ValidaNotaAlmoxarifado looks at the first row
    // alone, and without a fixed order its verdict could vary from one run to the next.
    Q_ValidaNotaAlmoxarifado = NovaQuery(
        this, QStringLiteral("Q_ValidaNotaAlmoxarifado"),
        QStringLiteral("SELECT /*PRG #1757*/ R.ID_RECEPCAO_PRODUTO, R.CODIGO_ALMOXARIFADO ALMOXARIFADO_RECEPCAO, N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.SERIE,\n"
                       "       N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR, N.DATA_EMISSAO, I.CODIGO_MATERIAL, A.DESCRICAO NOME_ALMOXARIFADO\n"
                       "  FROM NOVRA_VEN.ITEM_RECEPCAO_PRODUTO R\n"
                       "  JOIN NOVRA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO\n"
                       "  JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = RP.SEQUENCIAL_NOTA_ENTRADA\n"
                       "  JOIN NOVRA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_ALMOXARIFADO = R.CODIGO_ALMOXARIFADO\n"
                       "  JOIN NOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = R.CODIGO_ALMOXARIFADO\n"
                       " WHERE N.NOTA_ENTRADA = :NOTA_ENTRADA AND N.SERIE = :SERIE AND N.CODIGO_FORNECEDOR = :ENTIDADE AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       " ORDER BY R.ID_ITEM_RECEPCAO_PRODUTO"));
    DBEdit1->OnExit = [this](QObject *s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit1KeyDown(s, k, m); };
    b_fornecedor->OnClick = [this](QObject *s) { b_fornecedorClick(s); };
    Edit1->OnExit = [this](QObject *s) { Edit1Exit(s); };
    DBEdit13->OnEnter = [this](QObject *s) { DBEdit13Enter(s); };
    DBEdit13->OnExit = [this](QObject *s) { DBEdit13Exit(s); };
    // The unit combo shares the quantity's exit handler because the stock quantity depends on
    // both. Closing the list and then leaving the combo runs the handler twice; the second run
    // finds quantity and unit equal to the values it stored and recomputes neither the conversion
    // nor the totals.
    DBLookupComboBox1->OnExit = [this](QObject *s) { DBEdit13Exit(s); };
    DBLookupComboBox1->OnCloseUp = [this](QObject *s, int) { DBEdit13Exit(s); };
    // The platform reports the key going down only; the unit is read the same.
    DBLookupComboBox1->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBLookupComboBox1KeyUp(s, k, m); };
    DBEdit19->OnEnter = [this](QObject *s) { DBEdit19Enter(s); };
    DBEdit19->OnExit = [this](QObject *s) { DBEdit19Exit(s); };
    b_almoxarifado->OnClick = [this](QObject *s) { b_almoxarifadoClick(s); };
    DBEdit11->OnExit = [this](QObject *s) { DBEdit11Exit(s); };
    DBEdit11->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { DBEdit11KeyDown(s, k, m); };
    btnNotaRemessa->OnClick = [this](QObject *s) { btnNotaRemessaClick(s); };
    edtNotaRemessa->OnExit = [this](QObject *s) { edtNotaRemessaExit(s); };
    edtNotaRemessa->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { edtNotaRemessaKeyDown(s, k, m); };
}

// ---- The material -----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoMaterial(const QString &codigo, QString &situacao)
{
    // The answer goes back through the reference. An unknown code gives an empty string, which
    // DBEdit1Exit reads as not blocked, so whether the material exists has to be checked
    // separately, as it does before calling this.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ SITUACAO FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q->Open();
    situacao = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

namespace {

// The note's partner: the supplier's entity, or the customer's on a note without supplier; 0
// without one.
int entidadeParceira()
{
    // A note without supplier yields 0 here, not null. The query depends on that: its two branches
    // compare the parameter with 0, and a null would satisfy neither. With supplier 120 the
    // supplier's entity is found; with 0 the customer code decides.
    const double fornecedor = TF_Nota_Entrada_Detalhe_Item_Novo::valorNota("CODIGO_FORNECEDOR").toDouble();
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ E.ID_ENTIDADE FROM NOVRA_VEN.ENTIDADE E\n"
                                         "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                         "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                         " WHERE (:FORNECEDOR <> 0 AND F.CODIGO_FORNECEDOR = :FORNECEDOR) OR (:FORNECEDOR = 0 AND C.CODIGO_CLIENTE = :CLIENTE)"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetAsFloat(fornecedor);
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(TF_Nota_Entrada_Detalhe_Item_Novo::valorNota("CODIGO_CLIENTE").toDouble());
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

}  // namespace

// The purchase unit for the note when the item has none (a failing function leaves it), and the
// units the material converts into for the combo.
void TF_Nota_Entrada_Detalhe_Item_Novo::unidadeCompra()
{
    // Only the proposal of the purchase unit sits inside the trap. If the database function fails,
    // the item's unit stays as it was and the combo's list is still loaded below, so the user can
    // choose by hand.
    try {
        auto u = NovaConsulta(QStringLiteral("SELECT NOVRA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) FROM DUAL"));
        u->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(valorNota("SEQUENCIAL_NOTA_ENTRADA"));
        u->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
        u->Open();
        // A unit already on the item wins over the proposed one, so passing through the material
        // again does not replace what the user or an import put there.
        if (campo("CODIGO_UNIDADE_MEDIDA")->AsString().isEmpty() && !u->IsEmpty())
            escreveItem("CODIGO_UNIDADE_MEDIDA", u->Fields(0)->Value());
    } catch (const EDatabaseError &) {
    }
    // The query is closed and reopened so that the new material takes effect, and the combo is
    // then told to rebuild its list from the new rows. Skipping either step would leave the units
    // of the previous material on show.
    Q_Unidade->Close();
    Q_Unidade->ParamByName(QStringLiteral("material"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
    Q_Unidade->Open();
    DBLookupComboBox1->reloadList();
}

// F3 acts as the search button and respects its enabled state, so the keyboard cannot open a
// search that the form has switched off.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == VK_F3 && b_fornecedor->isEnabled())
        b_fornecedorClick(b_fornecedor);
}

// Runs when the material edit is left and also after a pick in the search. A changed row gets the
// master's data, purchase unit, warehouse and discount; then any row being edited gets the
// automatic taxes, and last the form is adjusted. The order counts: the tax rules read the fiscal
// classification copied from the master. An Abort in a step or in a handler it calls stops all
// that follows.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(QObject *sender)
{
    TF_Nota_Entrada_Detalhe_Novo *d = F_Nota_Entrada_Detalhe_Novo;
    if (!MainTableItem || !MainTableItem->Active() || !d)
        return;
    TWaitCursor espera;
    const int pais = ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt();
    // Shows the error, returns the focus to the material and aborts. The callers do not return
    // after it: they go straight on to use the row they tested, so this must not come back to
    // them.
    auto para = [this](const QString &texto) {
        erro(texto);
        FocaControle(DBEdit1);
        Abort();
    };
    // The rules are sought for the note's partner also when the material is not entered again.
    vIdEntidadeParceiro = entidadeParceira();

    // A: the material entered
    const QString codigo = campo("CODIGO_MATERIAL")->AsString().trimmed();
    // The master's data is copied only when the row reports a change. Otherwise merely tabbing
    // through the material of a stored item would overwrite its name and unit with the master's
    // present values.
    if (!codigo.isEmpty() && DataSetModificado(MainTableItem)) {
        {
            auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :P_CODIGO_MATERIAL"));
            q->ParamByName(QStringLiteral("P_CODIGO_MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
            q->Open();
            if (q->IsEmpty())
                para(QStringLiteral("Código Informado não é um material cadastrado!"));
        }
        QString situacao;
        SituacaoMaterial(codigo, situacao);
        // A blocked material is a warning and nothing more: the entry goes on and the item keeps
        // the code. The search dialog likewise lists such materials, in red, instead of hiding
        // them.
        if (situacao == QLatin1String("B"))
            informa(QStringLiteral("Código informado pertence a um material Bloqueado, verifique!"));
        // The master's data, and the names the note's return bulletins give the material.
        auto m = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #1757*/ M.DESCRICAO NOME, M.CODIGO_UNIDADE_MEDIDA, M.DESTACA_IPI_BASE_CALCULO_ICMS, M.ID_CLASSIFICACAO_FISCAL,\n"
            "       NOVRA.SO_NUMERO(CF.CODIGO_NCM) NCM, CF.CODIGO_NCM,\n"
            "       CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.PRODUTO P JOIN NOVRA_VEN.COMPOSICAO CO ON CO.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
            "                          WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) THEN 1 ELSE 0 END POSSUI_COMPOSICAO,\n"
            "       (SELECT MIN(P.DESCRICAO_EXPORTACAO) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
            "          JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
            "          JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
            "         WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
            "           AND EXISTS (SELECT 1 FROM NOVRA_VEN.CONTAINER CT JOIN NOVRA_VEN.CONTAINER_PRODUTO CP ON CP.ID_CONTAINER = CT.ID_CONTAINER\n"
            "                        WHERE CT.SEQUENCIAL_PEDIDO = NVL(BI.SEQUENCIAL_PEDIDO, B.SEQUENCIAL_PEDIDO)\n"
            "                          AND CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)) DESC_EXPORTACAO,\n"
            "       (SELECT MIN(P.DESCRICAO_FATURAMENTO) FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
            "          JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA = B.ID_BOLETIM_OCORRENCIA_DEV\n"
            "          JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
            "         WHERE B.SEQUENCIAL_NOTA_ENTRADA = :V_SEQ_NOTA_ENTRADA AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) DESCRICAO_FATURAMENTO\n"
            "  FROM NOVRA_MAT.MATERIAL M\n"
            "  LEFT JOIN NOVRA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
        // This parameter serves both bulletin subqueries, so the two alternative names are looked
        // for in the bulletins of the item's own note. MIN makes each subquery return one value
        // even when several products share the material.
        m->ParamByName(QStringLiteral("V_SEQ_NOTA_ENTRADA"))->SetValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        m->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
        m->Open();
        if (!m->IsEmpty()) {
            auto mc = [&m](const char *c) { return m->FieldByName(QString::fromLatin1(c)); };
            TQuery *bo = d->Q_BO;
            // The tests run from left to right and each protects the next: the query must exist,
            // be open, have a row and have the column before the id is read. An id of 0 counts as
            // no bulletin.
            const bool boletim = bo && bo->Active() && !bo->IsEmpty() && bo->FindField(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))
                                 && bo->FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat() > 0;
            // The name is chosen in order: export description, billing description, master
            // description. With a bulletin, an empty export text and a billing text of "Painel",
            // the item is called "Painel". Without a bulletin the master's name is used, whatever
            // the two subqueries returned.
            if (boletim && !mc("DESC_EXPORTACAO")->AsString().isEmpty())
                campo("NOME_MATERIAL")->SetValue(mc("DESC_EXPORTACAO")->Value());
            else if (boletim && !mc("DESCRICAO_FATURAMENTO")->AsString().isEmpty())
                campo("NOME_MATERIAL")->SetValue(mc("DESCRICAO_FATURAMENTO")->Value());
            else
                campo("NOME_MATERIAL")->SetValue(mc("NOME")->Value());
            // This is the unit the material is kept in, taken from the master. It is separate from
            // CODIGO_UNIDADE_MEDIDA of the item, the purchase unit, which unidadeCompra proposes
            // further down.
            campo("UNIDADE_ENTRADA")->SetValue(mc("CODIGO_UNIDADE_MEDIDA")->Value());
            campo("DESCRICAO_UNIDADE_ENTRADA")
                ->SetValue(BuscaValor(QStringLiteral("NOVRA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(),
                                      mc("CODIGO_UNIDADE_MEDIDA")->AsString()));
            // Columns the item dataset does not have are skipped. ID_CLASSIFICACAO_FISCAL must be
            // copied here, before the taxes, because AplicaRegrasImpostoEntrada reads it from the
            // item to search all three rules.
            for (const char *c : {"DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_NCM", "NCM", "POSSUI_COMPOSICAO", "ID_CLASSIFICACAO_FISCAL"})
                if (TField *f = MainTableItem->FindField(QString::fromLatin1(c)))
                    f->SetValue(mc(c)->Value());
            // The number of boxes shows two decimals when a product of the material has a
            // composition and none otherwise. The format governs the display; it does not alter
            // the value held in the field.
            campo("QUANTIDADE_CAIXA")->DisplayFormat = mc("POSSUI_COMPOSICAO")->AsInteger() != 0 ? QStringLiteral(",0.00") : QStringLiteral(",0");
        }
        // A4: the value-added tax of a country 5860 installation
        if (pais == 5860) {
            // All five parameters must be filled. A material with four of them returns no row and
            // is treated like one with none, so the item cannot receive a half set of tax values.
            auto iva = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ IVA_CODIGO_CFOP, IVA_RUBRO, IVA_INCISO, IVA_CAIXA, IVA_ALIQUOTA FROM NOVRA_MAT.MATERIAL\n"
                                                   " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND IVA_CODIGO_CFOP IS NOT NULL AND IVA_RUBRO IS NOT NULL\n"
                                                   "   AND IVA_INCISO IS NOT NULL AND IVA_CAIXA IS NOT NULL AND IVA_ALIQUOTA IS NOT NULL"));
            iva->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
            iva->Open();
            if (!iva->IsEmpty()) {
                // The positions follow the SELECT list: 0 goes to the CFOP, 1 to the tax
                // situation, 2 and 3 to the IVA fields and 4 to the ICMS rate. A column added in
                // the middle of that list would shift the values into the wrong fields.
                campo("CODIGO_NATUREZA_OPERACAO")->SetValue(iva->Fields(0)->Value());
                campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(iva->Fields(1)->Value());
                campo("IVA_INCISO")->SetValue(iva->Fields(2)->Value());
                campo("IVA_CAIXA")->SetValue(iva->Fields(3)->Value());
                campo("ICMS")->SetValue(iva->Fields(4)->Value());
                // Writing to a field does not leave its edit, so the two exit handlers are called
                // by hand once the values are in. The edits are locked only afterwards.
                DBEdit18Exit(sender);
                DBEditRubroExit(sender);
                DBEdit18->setEnabled(false);
                b_cfop->setEnabled(false);
                HabilitaControles(TabIVA, false);
            } else {
                // This message does not abort. The material stays on the item and the unit,
                // warehouse and remaining steps below still run; the focus is just asked back to
                // the material.
                erro(QStringLiteral("ATENÇÃO! \nO Produto informado ") + codigo + QStringLiteral(" - ") + campo("NOME_MATERIAL")->AsString()
                     + QStringLiteral("\n não possui Parametros IVA cadastrado para o mesmo! Por favor, verifique!"));
                FocaControle(DBEdit1);
            }
        }
        // A5-A6
        unidadeCompra();
        // Taken once for the warehouse and the discount, which are defaults of a new item. An
        // existing item whose material is changed keeps the warehouse and the discount it has.
        const bool insere = MainTableItem->State() == TDataSetState::dsInsert;
        // A7: the default warehouse, of the company or the lowest active stock one
        if (insere && campo("CODIGO_MATERIAL")->AsFloat() != 0) {
            // The join asks that the master's warehouse belong to the note's company. A row
            // therefore means the default can be used as it is; no row means that it is missing or
            // belongs elsewhere, and the wider search below takes over.
            auto a = NovaConsulta(QStringLiteral(" SELECT /*PRG #1757*/ nvl(M.CODIGO_ALMOXARIFADO,-1)CODIGO_ALMOXARIFADO FROM novra_mat.material M\n"
                                                 "  JOIN novra_mat.v_almoxarifado A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
                                                 " WHERE A.Codigo_Empresa = :EMPRESA AND M.CODIGO_MATERIAL = :MATERIAL"));
            a->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
            a->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
            a->Open();
            if (!a->IsEmpty()) {
                if (a->Fields(0)->AsFloat() != -1) {
                    campo("CODIGO_ALMOXARIFADO")->SetValue(a->Fields(0)->Value());
                    DBEdit11Exit(sender);
                }
            } else {
                // Looks for the lowest warehouse with active stock of the material, in the note's
                // company or in none; with active stock in 7 and 12 it takes 7. If there is no
                // such stock it falls back to the master's warehouse, whatever its company, and
                // leaves the check to DBEdit11Exit.
                auto e = NovaConsulta(QStringLiteral(
                    "SELECT /*PRG #1757*/ NVL((SELECT MIN(E.codigo_almoxarifado) FROM novra_mat.estoque E\n"
                    "                            JOIN novra_mat.almoxarifado A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                    "                           WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.ativo = '1'\n"
                    "                             AND (A.CODIGO_EMPRESA = :EMPRESA OR A.CODIGO_EMPRESA IS NULL)), M.Codigo_Almoxarifado) CODIGO_ALMOXARIFADO\n"
                    "  FROM novra_mat.material M WHERE M.CODIGO_MATERIAL = :MATERIAL"));
                e->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
                e->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
                e->Open();
                // An unknown material gives no row and a material without any warehouse gives a
                // null, so both are tested before the value is used. A new item cannot go on
                // without a warehouse.
                if (e->IsEmpty() || e->Fields(0)->IsNull())
                    para(QStringLiteral("Este material não possui almoxarifado !"));
                campo("CODIGO_ALMOXARIFADO")->SetValue(e->Fields(0)->Value());
                // The exit handler validates the warehouse and fills its name. If it refuses the
                // warehouse, its Abort also ends this method, and neither the discount nor the
                // taxes are reached.
                DBEdit11Exit(sender);
            }
        }
        // A8: the automatic cost discount of a new item
        if (insere) {
            // The company's parameters are joined by the note's company alone, so without a
            // parameter row nothing comes back and the discount is left as it is. The product is
            // optional, but it must have the same unit as the material to count.
            auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ p.substituicao_pis_cofins, c.desconto_automatico_custo, c.percentual_desconto_custo\n"
                                                 "  FROM novra_mat.material m\n"
                                                 "  JOIN novra_mat.parametro_materiais c ON c.codigo_empresa = :EMPRESA\n"
                                                 "  LEFT JOIN novra_ven.produto p ON p.codigo_material = m.codigo_material AND p.codigo_unidade_medida = m.codigo_unidade_medida\n"
                                                 " WHERE m.codigo_material = :MATERIAL"));
            c->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
            c->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
            c->Open();
            // The discount is written when the company's automatic flag is 1. With a configured 5
            // percent, a product whose substituicao_pis_cofins is not 0 gets 0, and another gets
            // 5. Writing the 0 also removes a percentage left by a material entered before.
            if (!c->IsEmpty() && c->Fields(1)->AsInteger() == 1)
                campo("PERCENTUAL_DESCONTO")->SetValue(c->Fields(0)->AsFloat() != 0 ? QVariant(0) : c->Fields(2)->Value());
        }
        // A9: batches, services and direct application
        if (editando() && valorNota("TRANSFERENCIA").toInt() == 0) {
            auto t = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL, APLICACAO_DIRETA FROM NOVRA_MAT.MATERIAL\n"
                                                 " WHERE CODIGO_MATERIAL = :MATERIAL"));
            t->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
            t->Open();
            if (!t->IsEmpty()) {
                const bool lote = t->Fields(0)->AsString() == QLatin1String("S");
                // The tab follows the master on each pass: changing from a material with batches
                // to one without hides it again.
                TabLoteValidade->SetTabVisible(lote);
                campo("UTILIZA_LOTE_VALIDADE")->SetValue(t->Fields(0)->Value());
                // Type S marks the item for direct application, and a marked item then has its
                // application type locked below. The mark is only set here, not removed when a
                // later material is of another type.
                if (t->Fields(1)->AsString() == QLatin1String("S"))
                    campo("APLICACAO_DIRETA")->SetValue(1);
            }
            cbTipoAplicacao->setEnabled(campo("APLICACAO_DIRETA")->AsInteger() != 1);
        }
    }

    // B: the automatic entry taxes
    if (editando() && !DBEdit1->text().trimmed().isEmpty()) {
        VerificaImpostoEntradaAutomatico();
        // False means that a rule was missing. The tax fields have already been cleared and the
        // focus sent back to the material, so the steps that depend on taxes are left out.
        if (vImpostoEntradaAutomatico && !AplicaRegrasImpostoEntrada())
            return;
    }

    // C: a material kept for direct application ticks and locks the box; a product with the box
    // ticked stops the entry here.
    if (!VerificaAplicacaoDireta())
        return;
    AjustaForm();
    // Only a new item is taken to this page. Someone correcting an existing item stays on the page
    // they were using.
    if (MainTableItem->State() == TDataSetState::dsInsert && TabSheet2->TabVisible())
        PageControl1->SetActivePage(TabSheet2);
    AtualizaDiferencialAliquota();
    MarcaCreditoDiferencial();
}

// Builds a search that fits the note and passes the chosen code through DBEdit1Exit, so a picked
// material gets exactly the treatment of a typed one. The query text is put together from fixed
// pieces and the supplier's number.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(QObject *sender)
{
    if (!MainTableItem)
        return;
    FocaControle(DBEdit1);
    const double fornecedor = valorNota("CODIGO_FORNECEDOR").toDouble();
    // The supplier's own codes are used only when the configuration asks for them and the note has
    // a supplier. A note made out to a customer always gets the plain list.
    const bool porFornecedor = ValorConfiguracao(QStringLiteral("UTILIZA_MATERIAL_FORNECEDOR")).toInt() == 1 && fornecedor != 0;
    const bool boletim = Q_Categoria->Active() && !Q_Categoria->IsEmpty()
                         && Q_Categoria->FieldByName(QStringLiteral("SOLICITAR_BOLETIM_OCORRENCIA"))->AsInteger() == 1;
    // The supplier is the header's number, never typed text.
    const QString codigoFornecedor = QString::number(fornecedor, 'f', 0);
    // The alias "Situação" and the text "Bloqueado" are matched letter by letter in
    // CorGridPesquisa; renaming either here without changing it there would lose the red rows.
    QString sql = QStringLiteral("SELECT /*PRG #1757*/ M.DESCRICAO \"Nome\", M.CODIGO_MATERIAL \"Código\",\n"
                                 "       (SELECT MIN(P.CODIGO_PRODUTO) FROM NOVRA_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) \"Código Produto\",\n"
                                 "       CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' WHEN 'B' THEN 'Bloqueado' END \"Situação\"");
    // Materials of this supplier and materials tied to no supplier are listed; those tied only to
    // others are left out. For supplier 50, a material linked to 50 shows its supplier code, one
    // without links shows an empty code, and one linked only to 60 does not appear.
    if (porFornecedor)
        sql += QStringLiteral(",\n       MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\"\n"
                              "  FROM NOVRA_MAT.MATERIAL M\n"
                              "  LEFT JOIN NOVRA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = %1\n"
                              " WHERE (MF.CODIGO_MATERIAL IS NOT NULL OR NOT EXISTS (SELECT 1 FROM NOVRA_MAT.MATERIAL_FORNECEDOR X\n"
                              "                                                       WHERE X.CODIGO_MATERIAL = M.CODIGO_MATERIAL))")
                   .arg(codigoFornecedor);
    else
        sql += QStringLiteral("\n  FROM NOVRA_MAT.MATERIAL M\n WHERE 1 = 1");
    // Both forms of the query already end in a WHERE, which is why the plain one carries 1 = 1:
    // this condition can then be added with AND. It accepts a product found on any bulletin item,
    // not just on those of this note.
    if (boletim)
        sql += QStringLiteral("\n   AND EXISTS (SELECT 1 FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
                              "                 JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
                              "                WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL)");
    // The search dialog and its grid are shared, and the colour callback holds a pointer to this
    // editor. The former callback is put back on both ways out, after a normal close and after an
    // exception, so that no later search calls into an editor that may be gone.
    TDBGrid *grade = F_PesquisaGlobal2->DBGrid1;
    const auto corAntes = grade->RowTextColor;
    grade->RowTextColor = [this](TDataSet *lista, int linha) { return CorGridPesquisa(lista, linha); };
    QVariant escolhido;
    try {
        escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    } catch (...) {
        grade->RowTextColor = corAntes;
        throw;
    }
    grade->RowTextColor = corAntes;
    // A cancelled search gives null and changes nothing. With a read-only material edit the search
    // still works as a consultation, but the choice is dropped.
    if (escolhido.isNull() || DBEdit1->ReadOnly())
        return;
    // A row that is merely being browsed has to be put in edit state before a field can be
    // written. This comes after the cancel test, so a cancelled search does not leave the row in
    // edit.
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_MATERIAL")->SetValue(escolhido);
    DBEdit1Exit(sender);
}

// Called for each row the grid draws. An invalid QColor means no colour of its own, so the grid
// keeps its usual text colour.
QColor TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(TDataSet *lista, int linha) const
{
    TDBGrid *grade = F_PesquisaGlobal2 ? F_PesquisaGlobal2->DBGrid1 : nullptr;
    if (!grade || !lista)
        return QColor();
    // RecNo counts from 1 and the grid's rows from 0, so record 5 is row 4. This test comes before
    // the blocked one: the current row of a focused grid is white even when its material is
    // blocked, to stay readable on the selection.
    if (grade->hasFocus() && lista->RecNo() - 1 == linha)
        return clr::clWhite;
    // The column is found by name because the position is not fixed by this method; the loop stops
    // at the first match, and a grid without the column gets no colour.
    for (int c = 0; c < grade->ColumnCount(); ++c)
        if (grade->Columns[size_t(c)].FieldName == QStringLiteral("Situação"))
            return grade->CellText(linha, c) == QLatin1String("Bloqueado") ? clr::clRed : QColor();
    return QColor();
}

// Finds the material from the code the supplier uses for it, then fills the unit, the purchase
// unit and, on a new item, the warehouse. An empty edit is ignored, so leaving it blank does not
// touch the material already chosen.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(QObject *)
{
    const QString texto = Edit1->Text().trimmed();
    if (texto.isEmpty() || !MainTableItem)
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ M.DESCRICAO NOME, M.CODIGO_MATERIAL FROM NOVRA_MAT.MATERIAL M\n"
                                         "  JOIN NOVRA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                                         " WHERE MF.CODIGO_FORNECEDOR = :FORNECEDOR AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO"));
    // The supplier's code is meaningful only together with the supplier, since two suppliers may
    // use the same code for different materials. Without a supplier the parameter is 0.
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetAsFloat(valorNota("CODIGO_FORNECEDOR").toDouble());
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(texto);
    q->Open();
    if (!q->IsEmpty()) {
        // With a read-only material, the code found is not written; the item keeps its material
        // and receives just the supplier's code.
        if (!DBEdit1->ReadOnly()) {
            escreveItem("NOME_MATERIAL", q->Fields(0)->Value());
            escreveItem("CODIGO_MATERIAL", q->Fields(1)->Value());
        }
        escreveItem("CODIGO_MATERIAL_FORNECEDOR", texto);
        // After a hit the focus goes to the first quantity to be filled: the boxes when that edit
        // is shown, otherwise the purchase quantity.
        FocaControle(DBEdit19->isVisibleTo(this) ? static_cast<QWidget *>(DBEdit19) : DBEdit13);
    } else {
        erro(QStringLiteral("Código Material Fornecedor não Cadastrado !"));
        FocaControle(DBEdit1);
    }
    // Read after the search so that the unit is taken from the material the item has now, whether
    // it was just found or was there before.
    const QVariant material = campo("CODIGO_MATERIAL")->Value();
    // The unit and its description are a convenience here: a database error in these lookups is
    // swallowed and the entry continues with the values already on the item.
    try {
        const QVariant unidade =
            BuscaValor(QStringLiteral("NOVRA_MAT.MATERIAL"), QStringLiteral("Codigo_Unidade_Medida"), QStringLiteral("CODIGO_MATERIAL"), QString(), material);
        escreveItem("UNIDADE_ENTRADA", unidade);
        escreveItem("DESCRICAO_UNIDADE_ENTRADA", BuscaValor(QStringLiteral("NOVRA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                                                            QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), unidade.toString()));
        escreveItem("CODIGO_MATERIAL_FORNECEDOR", texto);
    } catch (const EDatabaseError &) {
    }
    unidadeCompra();
    // A new item takes the master's warehouse directly, without the search by company and active
    // stock that DBEdit1Exit makes. A material without one ends the handler with Abort.
    if (MainTableItem->State() == TDataSetState::dsInsert && campo("CODIGO_MATERIAL")->AsFloat() != 0) {
        auto a = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ Codigo_Almoxarifado FROM NOVRA_MAT.Material WHERE CODIGO_MATERIAL = :MATERIAL"));
        a->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(campo("CODIGO_MATERIAL")->AsFloat());
        a->Open();
        if (a->IsEmpty() || a->Fields(0)->IsNull()) {
            erro(QStringLiteral("Este material não possui almoxarifado !"));
            Abort();
        }
        escreveItem("CODIGO_ALMOXARIFADO", a->Fields(0)->Value());
    }
}

// ---- Quantities and unit ----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter(QObject *)
{
    verificaBoletimNotaEntrada();
    // Records the values that DBEdit13Exit compares against, so it must run before anything is
    // typed. An empty edit counts as 0: typing 10 into a blank quantity is then seen as a change
    // from 0 to 10.
    quantidade_Old = DBEdit13->text().trimmed().isEmpty() ? 0 : valor("QUANTIDADE_CONVERSAO");
    qtd_compra_old = quantidade_Old;
    qtd_estoque_old = valor("QUANTIDADE_UND");
    unidade_compra_old = campo("CODIGO_UNIDADE_MEDIDA")->AsString();
}

// Follows the unit as it is changed from the keyboard, before the combo is left or its list
// closed, by running the same calculation as the quantity's exit.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBLookupComboBox1KeyUp(QObject *, int &, Qt::KeyboardModifiers) { DBEdit13Exit(this); }

// Withdraws a manual tax release. The click handler is called directly, with the box as sender, so
// that it runs even when the box was already clear and setChecked had nothing to change.
void TF_Nota_Entrada_Detalhe_Item_Novo::retiraLiberacao(TDBCheckBox *caixa)
{
    if (caixa->isChecked())
        caixa->setChecked(false);
    chkLiberadoICMSClick(caixa);
}

// Brings everything that depends on the quantity up to date: the stock quantity, then the values,
// then the manual releases and the tax situation, and last the asset tab. Each step uses results
// of the one before, so the order must be kept. It serves the quantity edit and the unit combo
// alike.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(QObject *)
{
    // A row only browsed has nothing typed to follow.
    if (!MainTableItem || !editando() || !DBEdit13->isEnabled() || DBEdit13->ReadOnly())
        return;
    // Held from before the conversion, to notice a change of unit with the same quantity. Going
    // from a unit with factor 12 to one with factor 1 leaves the purchase at 10 but takes the
    // stock from 120 to 10, and the values have to follow.
    const double estoqueAntes = valor("QUANTIDADE_UND");
    // Computed when the purchase quantity or its unit changed: a stock quantity stored with the
    // item (imported, or typed before) is not recomputed by merely passing through the edit.
    const bool compraMudou = quantidade_Old != valor("QUANTIDADE_CONVERSAO") || campo("CODIGO_UNIDADE_MEDIDA")->AsString() != unidade_compra_old;
    // With vCalculaQtdeEstoque off, the stock quantity is left as entered, even when the purchase
    // quantity changes.
    if (vCalculaQtdeEstoque && compraMudou) {
        auto f = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ novra_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO FROM Dual"));
        f->ParamByName(QStringLiteral("cod_material"))->SetAsInteger(campo("CODIGO_MATERIAL")->AsInteger());
        f->ParamByName(QStringLiteral("unidade"))->SetValue(campo("CODIGO_UNIDADE_MEDIDA")->Value());
        f->Open();
        // The stock quantity is the purchase quantity times the material's factor for the chosen
        // unit: 10 boxes with factor 12 give 120. If the factor query returns no row, the stock
        // quantity becomes 0.
        Qtde_Conv = valor("QUANTIDADE_CONVERSAO") * (f->IsEmpty() ? 0 : f->Fields(0)->AsFloat());
        escreveItem("QUANTIDADE_UND", Qtde_Conv);
    }
    // The values follow a changed quantity; the same quantity gives the same values, and writing
    // them again would make an untouched item ask to be saved.
    if (quantidade_Old != valor("QUANTIDADE_CONVERSAO") || estoqueAntes != valor("QUANTIDADE_UND")) {
        Valor_Total_Item();
        Valor_Unitario();
        Valor_Total();
    }
    // Taken after the conversion, so these are the final values of this pass. A blank purchase
    // edit again counts as 0, as it does on entry.
    qtd_estoque_new = valor("QUANTIDADE_UND");
    qtd_compra_new = DBEdit13->text().trimmed().isEmpty() ? 0 : valor("QUANTIDADE_CONVERSAO");
    quantidade_New = valor("QUANTIDADE_CONVERSAO");
    // Only the quantity counts here. A change of unit alone recomputes stock and values but leaves
    // the manual releases standing.
    const bool mudou = quantidade_Old != quantidade_New;
    if (mudou)
        for (TDBCheckBox *c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS, chkLiberadoISS})
            retiraLiberacao(c);
    // The boxes are read after the loop above may have cleared them; read earlier, they would
    // still report a release that has just been withdrawn. The arguments are a row of plain
    // booleans, so they must stay in the order of the declaration.
    verifica_situacao(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                      !chkLiberadaBaseICMS->isChecked(), !chkLiberadoICMS->isChecked(), mudou, !chkLiberadoIPI->isChecked(), mudou, mudou,
                      !chkLiberadoPIS->isChecked(), !chkLiberadoCOFINS->isChecked(), !chkLiberadoISS->isChecked(), false);
    // A closed or empty category query gives an empty text, which hides the asset tab below.
    const QString operacao = Q_Categoria->Active() && !Q_Categoria->IsEmpty()
                                 ? Q_Categoria->FieldByName(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))->AsString().trimmed()
                                 : QString();
    // The tab is shown for a purchase of exactly 1 under operation A. A quantity of 2 hides it,
    // and so does a quantity of 1 under another operation.
    TabSheet7->SetTabVisible(valor("QUANTIDADE_CONVERSAO") == 1 && operacao == QLatin1String("A"));
    // Makes the present values the new basis for comparison. The handler can run again without the
    // quantity edit being entered, for example from the unit combo, and would otherwise treat the
    // same change as new and withdraw the releases again.
    quantidade_Old = quantidade_New;
    unidade_compra_old = campo("CODIGO_UNIDADE_MEDIDA")->AsString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit19Enter(QObject *) { qtde_caixas_Old = valor("QUANTIDADE_CAIXA"); }

// The number of boxes is only noted beside the value taken on entry; nothing is recalculated here.
// A locked edit leaves the earlier note as it was.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit19Exit(QObject *)
{
    if (DBEdit19->isEnabled() && !DBEdit19->ReadOnly())
        qtde_caixas_New = valor("QUANTIDADE_CAIXA");
}

// ---- Warehouse --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11KeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == VK_F3 && b_almoxarifado->isEnabled())
        b_almoxarifadoClick(b_almoxarifado);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(QObject *sender)
{
    if (!MainTableItem)
        return;
    FocaControle(DBEdit11);
    // Offers the warehouses of the note's company in which the material has active stock. This is
    // narrower than the default search in DBEdit1Exit, which also admits warehouses without a
    // company.
    const QVariant v = PesquisaGlobal(QStringLiteral("SELECT /*PRG #1757*/ A.nome \"Nome\", A.Codigo_Almoxarifado \"Código\"\n"
                                                     "  FROM NOVRA_MAT.v_Almoxarifado A\n"
                                                     "  JOIN novra_mat.estoque E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
                                                     " WHERE A.CODIGO_EMPRESA = :empresa AND E.ativo = 1 AND E.CODIGO_MATERIAL = :material\n"
                                                     " ORDER BY A.nome"),
                                      2, false, {{QStringLiteral("empresa"), valorNota("CODIGO_EMPRESA")}, {QStringLiteral("material"), campo("CODIGO_MATERIAL")->Value()}});
    // The cancel test precedes Edit, so closing the search without a choice leaves a browsed row
    // untouched. A choice goes through the exit handler to be validated and named.
    if (v.isNull())
        return;
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_ALMOXARIFADO")->SetValue(v);
    DBEdit11Exit(sender);
}

// Validates the warehouse and keeps its name in step with the code. It is also called by
// DBEdit1Exit and by the search, so an Abort here stops those as well. A locked edit is not
// checked.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(QObject *)
{
    if (!MainTableItem || !DBEdit11->isEnabled() || DBEdit11->ReadOnly())
        return;
    if (valor("CODIGO_ALMOXARIFADO") > 0) {
        // The item's own company is preferred and the note's is used when the item has no such
        // column or no value in it. The warehouse is thus judged against the company the item
        // belongs to.
        const double empresa = MainTableItem->FindField(QStringLiteral("CODIGO_EMPRESA")) && !campo("CODIGO_EMPRESA")->IsNull()
                                   ? valor("CODIGO_EMPRESA")
                                   : valorNota("CODIGO_EMPRESA").toDouble();
        // The validation answers with the warehouse's name, and an empty name means refusal. Abort
        // comes before the name is written, so the previous name stays on the item in that case.
        const QString nome = F_Nota_Entrada_Detalhe_Novo->ValidaAlmoxarifado(valor("CODIGO_MATERIAL"), empresa, valor("CODIGO_ALMOXARIFADO"));
        if (nome.isEmpty())
            Abort();
        escreveItem("NOME_ALMOXARIFADO", nome);
    } else {
        // A code of 0 or none is accepted here and just clears the name, so the name of an earlier
        // warehouse does not remain beside an empty code.
        escreveItem("NOME_ALMOXARIFADO", QVariant());
    }
}

// Checks the item's warehouse against the one in which the goods of the note were received. It
// returns true or leaves through Abort after the message; it does not return false, so a caller
// needs no branch for failure.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado()
{
    TQuery *q = Q_ValidaNotaAlmoxarifado;
    q->Close();
    // The search goes by the note's business key, not by its sequence: company, supplier, number
    // and series together. The parameter named ENTIDADE takes the supplier's code, because the
    // query compares it with CODIGO_FORNECEDOR.
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("ENTIDADE"))->SetValue(valorNota("CODIGO_FORNECEDOR"));
    q->ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetValue(valorNota("NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SERIE"))->SetValue(valorNota("SERIE"));
    q->Open();
    // Only the first received row is compared.
    const double almoxarifado = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ALMOXARIFADO_RECEPCAO"))->AsFloat();
    const double material = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsFloat();
    // Suppose material 900 was received in warehouse 3. An item with 900 in 3 passes, one with 900
    // in 5 is refused, and one with 901 passes because the row says nothing about it. Without a
    // reception the compared material is 0, so an ordinary item passes.
    if (campo("CODIGO_MATERIAL")->IsNull() || valor("CODIGO_ALMOXARIFADO") == almoxarifado || valor("CODIGO_MATERIAL") != material)
        return true;
    auto r = [q](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    // All seven texts are given to a single arg call, which replaces them in one go. With chained
    // calls, a percent sign and digit inside a warehouse's name could be taken for a place still
    // to be filled.
    erro(QStringLiteral("O Almoxarifado: %1 - %2 está Divergente do Almoxarifado %3 - %4 Informado nos Itens da Nota: %5 Série: %6 Emitida Dia: %7 "
                        "Por Favor, Verifique o Almoxarifado!")
             .arg(DBEdit11->text(), campo("NOME_ALMOXARIFADO")->AsString(), r("ALMOXARIFADO_RECEPCAO")->AsString(), r("NOME_ALMOXARIFADO")->AsString(),
                  r("NOTA_ENTRADA")->AsString(), r("SERIE")->AsString(), r("DATA_EMISSAO")->AsDateTime().toString(QStringLiteral("dd/MM/yyyy"))));
    Abort();
}

// ---- Storage shipment returned ----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    if (key == VK_F3 && btnNotaRemessa->isEnabled())
        btnNotaRemessaClick(btnNotaRemessa);
}

// Lists the supplier's storage shipments that contain the material. A disabled button is tested
// again here because the method can also be called by code, not only by a click.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(QObject *sender)
{
    if (!MainTableItem || !btnNotaRemessa->isEnabled())
        return;
    FocaControle(edtNotaRemessa);
    // The supplier and the material are the item's numbers, never typed text.
    QString sql = QStringLiteral("SELECT DISTINCT /*PRG #1757*/ NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"\n") + QString::fromLatin1(kRemessas)
                  + QStringLiteral("\n ORDER BY 2");
    // The search dialog is given the finished text, so the two names are replaced by numbers.
    // Format 'f' with 0 decimals writes 12345678 in full; the default format would give
    // 1.23457e+07 and spoil the comparison.
    sql.replace(QStringLiteral(":FORNECEDOR"), QString::number(valorNota("CODIGO_FORNECEDOR").toDouble(), 'f', 0));
    sql.replace(QStringLiteral(":MATERIAL"), QString::number(valor("CODIGO_MATERIAL"), 'f', 0));
    // The list is built on the same conditions as the check in edtNotaRemessaExit, so a shipment
    // that can be picked is also accepted there. Changing one without the other would break that.
    const QVariant v = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
    if (v.isNull())
        return;
    if (!editando())
        MainTableItem->Edit();
    campo("NOTA_REMESSA")->SetValue(v);
    edtNotaRemessaExit(sender);
}

// Turns the shipment's number into the sequence stored on the item. The number is for the user;
// SEQUENCIAL_NOTA_SAIDA is the actual link to the shipment.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(QObject *)
{
    if (!MainTableItem)
        return;
    if (edtNotaRemessa->text().trimmed().isEmpty()) {
        // The link is cleared only when there is one. Writing to a row that has none would mark an
        // untouched item as changed.
        if (!campo("SEQUENCIAL_NOTA_SAIDA")->IsNull())
            campo("SEQUENCIAL_NOTA_SAIDA")->Clear();
        return;
    }
    // Several shipments may carry the same number, and MIN settles on the oldest sequence. Text
    // that is not a number converts to 0 and is searched as such.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ MIN(NS.SEQUENCIAL_NOTA_SAIDA)\n") + QString::fromLatin1(kRemessas)
                          + QStringLiteral("\n   AND NS.NOTA_SAIDA = :NOTA"));
    q->ParamByName(QStringLiteral("FORNECEDOR"))->SetAsFloat(valorNota("CODIGO_FORNECEDOR").toDouble());
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(valor("CODIGO_MATERIAL"));
    q->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(edtNotaRemessa->text().trimmed().toDouble());
    q->Open();
    // MIN without grouping returns one row even when nothing matches, holding a null, so it is the
    // null test that detects an unknown shipment. The link is cleared before the Abort; otherwise
    // the item would keep pointing to the shipment entered before.
    if (q->IsEmpty() || q->Fields(0)->IsNull()) {
        informa(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."));
        campo("SEQUENCIAL_NOTA_SAIDA")->Clear();
        Abort();
    }
    escreveItem("SEQUENCIAL_NOTA_SAIDA", q->Fields(0)->Value());
}

// ---- Fuel -------------------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::MaterialFamiliaCombustivel()
{
    // A material is fuel when both its group and its family match those set for the note's
    // company. A company without parameters gives no row, and then no material counts as fuel.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757 */ 1 FROM NOVRA_MAT.MATERIAL M\n"
                                         "  JOIN NOVRA_FRO.PARAMETRO_EMPRESA P ON P.CODIGO_EMPRESA = :EMPRESA\n"
                                         " WHERE M.CODIGO_MATERIAL = :MATERIAL AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL\n"
                                         "   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(valorNota("CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(valor("CODIGO_MATERIAL"));
    q->Open();
    return !q->IsEmpty();
}

// ---- Automatic entry taxes --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico()
{
    // Decides whether the automatic taxes apply to this note, and locks the tax fields if so.
    // Returns, a general switch that is off and an entry before the start date each turn them off,
    // together with the button that shows the rules. It has to run before
    // AplicaRegrasImpostoEntrada, which then opens the fields its rules leave free.
    auto desliga = [this] {
        vImpostoEntradaAutomatico = false;
        btnVisualizaRegrasImpostos->setVisible(false);
    };
    auto c = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ IMPRIME_NOTA_DEVOLUCAO, NOTA_TRANSFERENCIA_ICMS, NFE_ESTORNO, NVL(DEVOLUCAO, 0) DEVOLUCAO\n"
                                         "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
    c->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    c->Open();
    // Returns are excluded first, before the general switch is consulted. A category that is not
    // found does not count as a return and goes on to the next tests.
    if (!c->IsEmpty() && c->FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() != 0)
        return desliga();
    vImpostoEntradaAutomatico = ImpostoEntradaAutomatico();
    if (!vImpostoEntradaAutomatico)
        return desliga();
    vDataImpostoEntradaAutomatico = InicioImpostoEntradaAutomatico();
    const QDate entrada = valorNota("DATA_ENTRADA").toDateTime().date();
    const QDate inicio = vDataImpostoEntradaAutomatico.toDateTime().date();
    // Without a valid entry date the rules cannot be dated, so they are turned off. An entry on
    // the start day itself is included, and a start date that is missing sets no lower limit.
    if (!entrada.isValid() || (inicio.isValid() && entrada < inicio))
        return desliga();
    btnVisualizaRegrasImpostos->setVisible(true);
    // Everything is locked first, and the rules then open single fields. An edit the rules do not
    // mention therefore stays closed.
    BloqueiaCamposImpostos();
}

namespace {

// The controls the rules own: the CFOP, the situations and the rates with their buttons.
std::vector<QWidget *> controlesImpostos(TF_Nota_Entrada_Detalhe_Item_Novo *e)
{
    // One list serves both for locking and for clearing: LimpaCamposImpostos empties the field of
    // each TDBEdit found in it. A data edit added here is therefore also emptied when a rule is
    // missing, and its users accept null entries.
    return {e->DBEdit18, e->b_cfop,  e->DBEdit20, e->b_STributaria, e->DBEdit4,  e->DBEdit16, e->edtIcmsDiferido, e->Edt_DiferencialAliquota,
            e->DBEdit37, e->DBEditAliquotaST, e->DBEditAliquotaReducaoST, e->Edt_AliquotaEstadoOrigem, e->DBLCBFormatoICMSST, e->DBEdit38,
            e->SpeedButton11, e->DBEdit5, e->DBEdit49, e->b_base_credito, e->DBEdit50, e->b_tipo_credito, e->DBEdit51, e->b_sit_pis_cofins,
            e->DBEdit53, e->DBEdit54, e->DBEdit55};
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposImpostos()
{
    for (QWidget *w : controlesImpostos(this))
        if (w)
            w->setEnabled(false);
    // The credit boxes are kept out of the common list because clearing the tax fields does not
    // concern them; this is where they are locked as a group.
    for (QWidget *w : {cbIcms, cbIpi, cbPis, cbCofins, cbIcmsSt, cbxDifAliquota})
        w->setEnabled(false);
    CorCamposImpostos(palette().color(QPalette::Window));
}

// Empties and locks the tax fields when a rule is missing or a lookup fails, so that no values of
// a partly applied set remain. Fields are written only while the row is being edited; the locking
// and the colour are applied in any case.
void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposImpostos()
{
    if (editando()) {
        // The cast picks the data edits out of the list and passes over buttons and the combo. The
        // field to clear is the one each edit is bound to, so a change of binding needs no change
        // here.
        for (QWidget *w : controlesImpostos(this))
            if (auto *e = qobject_cast<TDBEdit *>(w))
                campo(e->DataLink.FieldName().toLatin1().constData())->Clear();
        // These two are not reached by the loop above: the first belongs to a combo, which the
        // cast skips, and the list has no edit for the second.
        campo("FORMATO_ICMS_ST_RETIDO")->Clear();
        campo("SITUACAO_TRIBUTARIA_COFINS")->Clear();
        // The descriptions would otherwise still show the names of the codes just removed. A
        // column the dataset lacks is skipped.
        for (const char *c : {"DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_IPI", "DESCRICAO_BASE_CREDITO",
                              "DESCRICAO_TIPO_CREDITO", "DESCRICAO_SITUACAO_PIS_COFINS"})
            if (TField *f = MainTableItem->FindField(QString::fromLatin1(c)))
                f->Clear();
    }
    for (QWidget *w : controlesImpostos(this))
        if (w)
            w->setEnabled(false);
    CorCamposImpostos(palette().color(QPalette::Window));
}

// Gives the edits one background colour; both callers pass the window's colour, so a locked edit
// blends in with the form.
void TF_Nota_Entrada_Detalhe_Item_Novo::CorCamposImpostos(const QColor &cor)
{
    // This label is looked up by its object name, and a form without it gives null, which the loop
    // skips.
    QWidget *descricaoIpi = findChild<QWidget *>(QStringLiteral("DBTextSituacaoIPI"));
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit18, DBEdit20, DBEdit4, DBEdit16, edtIcmsDiferido, Edt_DiferencialAliquota, DBEdit37, DBEditAliquotaST,
                                                       DBEditAliquotaReducaoST, DBEdit38, descricaoIpi, DBEdit5, DBEdit49, DBEdit50, DBEdit51, DBEdit53,
                                                       DBEdit54, DBEdit55, Edt_AliquotaEstadoOrigem})
        if (w)
            SetColor(w, cor);
}

namespace {

// Decides whether a rule brings a number. Null, 0, negative values and text that is no number all
// count as absent; 18 or "18" count as present.
bool numeroPositivo(const QVariant &v) { return !v.isNull() && v.toDouble() > 0; }
bool textoPreenchido(const QVariant &v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }
// An index past the end gives a null value, so an empty or short result reads as a rule without
// those elements and does not fail.
QVariant elemento(const TRetornaRegra &r, int i) { return i < r.size() ? r.at(i) : QVariant(); }
int inteiro(const QVariant &v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The rules' elements by their column in the lookups' results (the key first).
namespace icms {
// These are positions in the result counted from 0, so icms::cfop reads the ninth column. They
// must follow the column order of the lookup: a column inserted there would shift values into
// other fields without any error. The gaps are columns this code does not use.
enum { cfop = 8, situacao = 9, aliquota = 10, reducao = 11, stMva = 13, stReducao = 14, diferimento = 15, diferencial = 21, credita = 22,
       creditaSt = 23, creditaDiferencial = 24, formatoSt = 25, origem = 26, interno = 27 };
}
namespace ipi {
enum { situacao = 5, aliquota = 6, credita = 12 };
}
namespace pis {
// The same name has another position in each tax: the situation is element 8 here, 9 for ICMS and
// 5 for IPI. The namespaces keep a number from one result from being used on another.
enum { baseCredito = 6, tipoCredito = 7, situacao = 8, aliquotaPis = 9, aliquotaCofins = 10, creditaPis = 17, creditaCofins = 18 };
}

}  // namespace

// Looks up the ICMS, IPI and PIS/COFINS rules and writes their values to the item, locking what a
// rule fixes. All three must be found: it returns false after clearing the fields if one is
// missing, and aborts if a lookup fails. It counts on the lock set by
// VerificaImpostoEntradaAutomatico.
bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegrasImpostoEntrada()
{
    // Holds the rule being applied. The helpers below read it by reference, so they make sense
    // only inside the second function given to regra, after the lookup has filled it.
    TRetornaRegra r;
    auto habilita = [](std::initializer_list<QWidget *> ws, bool on) {
        for (QWidget *w : ws)
            if (w)
                w->setEnabled(on);
    };
    // A situation or rate goes in through its edit's handlers (enter, the value, exit, all without
    // sender), then the edit is locked; an empty or 0 element leaves the field open.
    auto pelosHandlers = [&](int i, bool presente, TDBEdit *e, const char *c, TSpeedButton *b = nullptr) {
        // An absent element leaves the value in the field as it is and opens the edit, with its
        // button, for typing.
        if (!presente) {
            habilita({e, b}, true);
            return;
        }
        // Enter, value, exit is the order typing would follow, so a handler that notes the old
        // value on entry can see the change on exit. Both are optional and are tested before the
        // call.
        if (e->OnEnter)
            e->OnEnter(nullptr);
        campo(c)->SetValue(elemento(r, i));
        if (e->OnExit)
            e->OnExit(nullptr);
        habilita({e, b}, false);
    };
    // A situation is tested as text, because a code such as "00" is valid and would count as
    // absent if read as a number.
    auto situacao = [&](int i, TDBEdit *e, const char *c, TSpeedButton *b) { pelosHandlers(i, textoPreenchido(elemento(r, i)), e, c, b); };
    // A rate of 0 is treated as not given by the rule, so the user may type one.
    auto aliquota = [&](int i, TDBEdit *e, const char *c) { pelosHandlers(i, numeroPositivo(elemento(r, i)), e, c); };
    // A value set straight (its exit run when it has one); `abre` enables the edit of a 0.
    auto direto = [&](int i, TDBEdit *e, const char *c, bool saida, bool abre, TSpeedButton *b = nullptr) {
        // With abre false the edit is not touched and stays locked from before; this serves values
        // that a rule alone may supply.
        if (!numeroPositivo(elemento(r, i))) {
            if (abre)
                habilita({e, b}, true);
            return;
        }
        campo(c)->SetValue(elemento(r, i));
        if (saida && e->OnExit)
            e->OnExit(nullptr);
        habilita({e, b}, false);
    };
    // A credit flag, as an integer; a positive one recomputes the cost and locks its box.
    auto credito = [&](int i, const char *c, TDBCheckBox *caixa) {
        // The flag is written even when it is 0, which removes a credit left by another material's
        // rule. The unit value is recomputed for a positive flag, after the field is set, so that
        // the calculation sees it.
        const int n = inteiro(elemento(r, i));
        campo(c)->SetValue(n);
        if (n > 0) {
            Valor_Unitario();
            caixa->setEnabled(false);
        }
    };
    // The note's data is read once, so all three lookups work with the same category, date and
    // classification. The classification comes from the item, where DBEdit1Exit copied it from the
    // master.
    const int categoria = valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toInt();
    const QDateTime entrada = valorNota("DATA_ENTRADA").toDateTime();
    const int classificacao = campo("ID_CLASSIFICACAO_FISCAL")->AsInteger();
    const int enquadramento = valorNota("ENQUADRAMENTO").toInt();
    bool faltaIcms = false, faltaIpi = false, faltaPis = false;
    // Keeps aplicandoRegras true while the rules are being written and resets it in the
    // destructor. That covers each return and also an exception leaving the method, where a plain
    // assignment at the end would be skipped.
    struct Aplicando {
        bool &flag;
        explicit Aplicando(bool &f) : flag(f) { flag = true; }
        ~Aplicando() { flag = false; }
    } aplicando(aplicandoRegras);
    // Each rule in its own trap: the error says which rule, clears the fields and stops.
    auto regra = [&](const QString &prefixo, bool foca, const std::function<TRetornaRegra()> &busca, const std::function<void()> &aplica,
                     const char *chave, bool &falta) {
        try {
            r = busca();
            // Element 0 is the rule's key, and an empty result reads as 0 there. A missing rule is
            // noted, not raised, so the remaining lookups still run and the dialog can name all
            // that are missing at once.
            if (elemento(r, 0).toDouble() > 0) {
                aplica();
                // The key is kept on the item once the values have been written, so the item
                // records which rule it was filled from.
                campo(chave)->SetValue(elemento(r, 0));
            } else {
                falta = true;
            }
        } catch (const std::exception &e) {
            // A failure is handled differently from a missing rule: it is reported at once, the
            // fields are cleared and the later lookups do not run. The focus is set before Abort
            // because nothing after that is executed.
            erro(prefixo + QStringLiteral("\n") + QString::fromUtf8(e.what()));
            LimpaCamposImpostos();
            if (foca)
                FocaControle(DBEdit1);
            Abort();
        }
    };
    regra(
        QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: "), true,
        [&] {
            // ICMS depends on the states of both parties and the kind of establishment, not on the
            // partner itself; the other two lookups are given vIdEntidadeParceiro instead.
            return RetornaRegraICMS(categoria, valorNota("UF_CLIENTE_FORNECEDOR").toString(), valorNota("UF_EMPRESA").toString(),
                                    valorNota("NATUREZA_ESTABELECIMENTO").toInt(), enquadramento, classificacao, entrada);
        },
        [&] {
            pelosHandlers(icms::cfop, numeroPositivo(elemento(r, icms::cfop)), DBEdit18, "CODIGO_NATUREZA_OPERACAO", b_cfop);
            situacao(icms::situacao, DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", b_STributaria);
            aliquota(icms::aliquota, DBEdit4, "ICMS");
            aliquota(icms::reducao, DBEdit16, "REDUCAO_ICMS");
            // A deferral of 0 opens its edit for typing, while a rate difference of 0 leaves the
            // next one locked. The two ST values open as well but have no exit handler run.
            direto(icms::diferimento, edtIcmsDiferido, "ICMS_DIFERIDO", true, true);
            direto(icms::diferencial, Edt_DiferencialAliquota, "DIFERENCIAL_ALIQUOTA", true, false);
            direto(icms::stReducao, DBEditAliquotaReducaoST, "ALIQUOTA_REDUCAO_ICMS_ST", false, true);
            direto(icms::stMva, DBEditAliquotaST, "ALIQUOTA_ICMS_ST", false, true);
            credito(icms::credita, "CREDITA_ICMS", cbIcms);
            credito(icms::creditaSt, "CREDITA_ICMS_ST", cbIcmsSt);
            credito(icms::creditaDiferencial, "CREDITA_DIFERENCIAL_ALIQUOTA", cbxDifAliquota);
            // Written even when empty, so that the format of an earlier rule does not remain. When
            // it is filled, the combo's close-up handler is called by hand, since a value set by
            // code does not close the list.
            campo("FORMATO_ICMS_ST_RETIDO")->SetValue(elemento(r, icms::formatoSt));
            if (textoPreenchido(elemento(r, icms::formatoSt))) {
                DBLCBFormatoICMSSTCloseUp(nullptr);
                DBLCBFormatoICMSST->setEnabled(false);
            }
            // These two are given by the rule or not at all: an element of 0 neither writes the
            // field nor opens the edit.
            direto(icms::origem, Edt_AliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM", false, false);
            direto(icms::interno, DBEdit37, "ALIQUOTA_ICMS_INTERNO", false, false);
        },
        "ID_PARAMETRO_IMP_ENT_ICMS", faltaIcms);
    regra(
        QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: "), false,
        [&] { return RetornaRegraIPI(categoria, classificacao, vIdEntidadeParceiro, entrada); },
        [&] {
            // The IPI situation goes in before the rate, so the handlers of the rate already find
            // the new situation on the item.
            situacao(ipi::situacao, DBEdit38, "SITUACAO_TRIBUTARIA_IPI", SpeedButton11);
            aliquota(ipi::aliquota, DBEdit5, "IPI");
            credito(ipi::credita, "CREDITA_IPI", cbIpi);
        },
        "ID_PARAMETRO_IMP_ENT_IPI", faltaIpi);
    regra(
        QStringLiteral("Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: "), true,
        [&] { return RetornaRegraPISCOFINS(categoria, classificacao, enquadramento, vIdEntidadeParceiro, entrada); },
        [&] {
            // The credit codes are tested as numbers, unlike the situation: "01" counts as present
            // because it converts to 1, while an empty code opens the edit and its search button.
            direto(pis::baseCredito, DBEdit49, "CODIGO_BASE_CREDITO", true, true, b_base_credito);
            direto(pis::tipoCredito, DBEdit50, "CODIGO_TIPO_CREDITO", true, true, b_tipo_credito);
            situacao(pis::situacao, DBEdit51, "SITUACAO_TRIBUTARIA_PIS", b_sit_pis_cofins);
            aliquota(pis::aliquotaPis, DBEdit53, "ALIQUOTA_PERCENTUAL_PIS");
            aliquota(pis::aliquotaCofins, DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS");
            credito(pis::creditaPis, "CREDITA_PIS", cbPis);
            credito(pis::creditaCofins, "CREDITA_COFINS", cbCofins);
        },
        "ID_PARAMETRO_IMP_ENT_PISCOFINS", faltaPis);
    // One missing rule is enough to reject the set. The rules that were found have already written
    // their values by now, which is why the fields are cleared below even if only one is missing.
    if (faltaIcms || faltaIpi || faltaPis) {
        // The dialog frees itself when it closes; what is left of it goes here.
        QPointer<TF_MsgRegraNaoLocalizada> aviso = new TF_MsgRegraNaoLocalizada(this);
        // Names each of the missing rules in one message. The guarded pointer becomes null if the
        // dialog has already been destroyed, and deleting null does nothing, so the object is not
        // freed twice.
        aviso->ChamaTela(faltaIcms, faltaIpi, faltaPis);
        delete aviso.data();
        LimpaCamposImpostos();
        FocaControle(DBEdit1);
        return false;
    }
    return true;
}
