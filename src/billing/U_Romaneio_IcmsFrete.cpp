/*
 * Works out the ICMS withheld on the freight of interstate orders and can store it on the order.
 * RetencaoICMSFrete walks the order dataset, refills one TPedidoFrete for each interstate row and
 * has it compute and write its own value, one UPDATE per order.
 */
#include "billing/U_Romaneio_IcmsFrete.h"

#include "db/Query.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"

// A base of 1234.56 at 12 percent gives 148.1472, returned and stored as 148.15.
QVariant TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar)
{
    // A base of 0 retains 0; cents as every other cent rounding of the module.
    const double valor = FBase == 0 ? 0.0 : ArredondaCasas(FAliquota / 100.0 * FBase, 2);
    if (pGravar) {
        auto q = NovaConsulta(
            QStringLiteral("UPDATE /*PRG#4407*/ NOVRA_VEN.PEDIDO SET FRETE_BASE_ICMS_RETENCAO = :BASE, FRETE_ALIQUOTA_ICMS_RETENCAO = :ALIQUOTA,\n"
                           "       FRETE_VALOR_ICMS_RETENCAO = :VALOR, FRETE_CFOP_RETENCAO = :CFOP, FRETE_VALOR_SERVICO_RETENCAO = :SERVICO\n"
                           " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
        q->ParamByName(QStringLiteral("BASE"))->SetAsFloat(FBase);
        q->ParamByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(FAliquota);
        q->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
        q->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(FCFOP);
        // The service value is the base itself, so both columns receive the same figure.
        q->ParamByName(QStringLiteral("SERVICO"))->SetAsFloat(FBase);
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSeqPedido);
        q->ExecSQL();
    }
    return valor;
}

void RetencaoICMSFrete(TQuery *pedidos, double aliquotaPadrao, double cfopPadrao)
{
    // One object serves the whole loop: a field not set again for a row would carry the previous
    // order's value.
    TPedidoFrete pedido;
    auto f = [pedidos](const char *c) { return pedidos->FieldByName(QString::fromLatin1(c)); };
    // Skipped rows count too, since the increment sits in the loop header, so FIndexGrid is the
    // position in the full list.
    int linha = 0;
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next(), ++linha) {
        if (f("PEDIDO_INTERESTADUAL")->AsInteger() != 1)
            continue;
        pedido.FSeqPedido = f("SEQUENCIAL_PEDIDO")->AsFloat();
        pedido.FBase = f("FRETE_PEDIDO")->AsFloat();
        pedido.FAliquota = f("FRETE_ALIQUOTA_ICMS_RETENCAO")->AsFloat() > 0 ? f("FRETE_ALIQUOTA_ICMS_RETENCAO")->AsFloat() : aliquotaPadrao;
        pedido.FCFOP = f("FRETE_CFOP_RETENCAO")->AsFloat() > 0 ? f("FRETE_CFOP_RETENCAO")->AsFloat() : cfopPadrao;
        pedido.FIndexGrid = linha;
        pedido.CalcularManualRetencaoICMSFrete(true);
    }
}
