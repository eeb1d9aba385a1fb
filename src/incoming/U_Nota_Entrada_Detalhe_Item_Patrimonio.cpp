// The item editor's asset data: the immediate save the asset and CIAP pages use to store the item
// row before their own rows are written.
#include "db/DatabaseError.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QLocale>

void TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemSemEventos()
{
    TQuery *i = MainTableItem;
    if (!i || !i->Active())
        return;
    const double credito = valor("VALOR_BASE_CIAP_BEM");
    const double unitario = valor("VALOR_UNITARIO_ITEM");
    // A credit of zero asks nothing of the unit value (the CIAP switched off stores the item too).
    if (credito > 0 && credito >= unitario) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        MessageBox(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") + br.toString(credito, 'f', 2)
                       + QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") + br.toString(unitario, 'f', 2),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // The row goes in the session's current transaction state, with only the detail's own checks.
    const auto eventoBefore = i->BeforePost;
    const auto eventoAfter = i->AfterPost;
    i->BeforePost = nullptr;
    i->AfterPost = nullptr;
    const auto religa = [&] {
        i->BeforePost = eventoBefore;
        i->AfterPost = eventoAfter;
        if (i->Active() && !editando())
            i->Edit();
    };
    try {
        if (editando()) {
            if (F_Nota_Entrada_Detalhe_Novo)
                F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
            i->Post();
        }
        i->ApplyUpdates();
        i->CommitUpdates();
    } catch (...) {
        religa();
        throw;
    }
    religa();
}

double TF_Nota_Entrada_Detalhe_Item_Novo::retornaIdBem(double empresa, double codigoBem)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ MAX(ID_BEM) FROM NOVRA_FIS.BEM WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_BEM = :CODIGO_BEM"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("CODIGO_BEM"))->SetAsFloat(codigoBem);
    q->Open();
    return q->Fields(0)->IsNull() ? 0.0 : q->Fields(0)->AsFloat();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio()
{
    // Only the asset of the item's initial code, in the item's company; none, no row changes.
    TQuery *i = MainTableItem;
    if (!i && F_Nota_Entrada_Detalhe_Novo)
        i = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
    if (!i || !i->Active())
        return;
    auto f = [i](const char *c) { return i->FieldByName(QString::fromLatin1(c))->Value(); };
    auto q = NovaConsulta(QStringLiteral(
        "UPDATE /*PRG #1757*/ NOVRA_FIS.BEM SET descricao = :DESCRICAO_BEM, complemento = :COMPLEMENTO_BEM, id_categoria = :ID_CATEGORIA_BEM,\n"
        "       id_marca_bem = :ID_MARCA_BEM, id_modelo_bem = :ID_MODELO_BEM, valor_aquisicao = :VALOR_UNITARIO_ITEM,\n"
        "       valor_base_depreciacao = :VALOR_BASE_DEPRECIACAO_BEM, valor_depreciacao_acumulada = :VALOR_DEPRECIACAO_ACUMULADA,\n"
        "       vida_util = :VIDA_UTIL_BEM, taxa_depreciacao = :TAXA_DEPRECIACAO_BEM, codigo_objeto_custo = :CODIGO_OBJETO_CUSTO_BEM,\n"
        "       id_local = :ID_LOCAL_BEM, responsavel = :RESPONSAVEL_BEM, observacao_local = :OBSERVACAO_LOCAL_BEM,\n"
        "       valor_base_ciap = :VALOR_BASE_CIAP_BEM, credita_pis = :CREDITA_PIS, aliquota_pis = :ALIQUOTA_PIS, credita_cofins = :CREDITA_COFINS,\n"
        "       aliquota_cofins = :ALIQUOTA_COFINS, numero_parcela_ciap = :NUMERO_PARCELA_CIAP_BEM, valor_original_ciap = :VALOR_ORIGINAL_CIAP_BEM\n"
        " WHERE id_bem = :ID_BEM"));
    for (const char *c : {"DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM", "VALOR_UNITARIO_ITEM",
                          "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "CODIGO_OBJETO_CUSTO_BEM",
                          "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "VALOR_BASE_CIAP_BEM", "CREDITA_PIS", "ALIQUOTA_PIS", "CREDITA_COFINS",
                          "ALIQUOTA_COFINS", "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM"})
        q->ParamByName(QString::fromLatin1(c))->SetValue(f(c));
    q->ParamByName(QStringLiteral("ID_BEM"))->SetAsFloat(retornaIdBem(i->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                                                                      i->FieldByName(QStringLiteral("CODIGO_BEM_INICIAL"))->AsFloat()));
    q->ExecSQL();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem()
{
    if (controle_patrimonial != 1 || !editando())
        return;
    // A typed base stands until one of the values it comes from changes.
    const bool mudou = valor_unitario_Old != valor_unitario_new || quantidade_Old != quantidade_New || Custo_medio_unit_old != Custo_medio_unit_new
                       || valorBaseCiapOld != valorBaseCiapNew;
    TField *base = campo("VALOR_BASE_DEPRECIACAO_BEM");
    if (base->IsNull() || base->AsFloat() == 0 || mudou)
        base->SetValue(valor("VALOR_UNITARIO") - valor("VALOR_BASE_CIAP_BEM"));
}
