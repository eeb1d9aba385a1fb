// The serial barcode reader of the modality form: the port set up from the workstation's
// peripheral parameters on every show, its setup button, and each code read put into the barcode
// entry of the paying bank's tab.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_CodBar.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "finance/ParametrosLeitor.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/ComPort.h"
#include "vcl/ComSetup.h"
#include "vcl/Dialogs.h"

using namespace modalidade;

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreLeitorCodBar()
{
    try {
        if (ComPortLeitor->Connected())
            ComPortLeitor->Close();
        auto q = ParametrosLeitor();
        if (q->IsEmpty())
            return;
        AplicaParametrosLeitor(ComPortLeitor, q.get());
        ComDataPacketLeitor->StartString.clear();
        ComDataPacketLeitor->StopString = QStringLiteral("\r\n");
        ComPortLeitor->Open();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        AvisaLeitorIndisponivel();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    // The choices apply to the open port only; the parameters row is left as it is.
    ConfiguraPortaLeitor(ComPortLeitor, this);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString &pacote)
{
    TDataSet *ds = MainTable;
    if (!ds)
        return;
    // Blanks and control characters around the code (the CR LF included) are not part of it.
    qsizetype de = 0, ate = pacote.size();
    while (de < ate && pacote.at(de).unicode() <= 32)
        ++de;
    while (ate > de && pacote.at(ate - 1).unicode() <= 32)
        --ate;
    const QString codigo = pacote.mid(de, ate - de);
    const int banco = ds->Active() ? ds->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() : 0;
    const QString forma = ds->Active() ? ds->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString() : QString();
    const TPaginaBoleto *boleto = PaginaBoletoDoBanco(banco, leiaute_pagfor);
    // The PAGFOR page has no bills page; on the others "11" reads a bill.
    const TPaginaBarras *barras = banco == 237 && leiaute_pagfor != QLatin1String("CNAB 240") ? nullptr : PaginaBarrasDoBanco(banco);
    QLineEdit *entrada = nullptr;
    if (barras && forma == QLatin1String("11"))
        entrada = Controle<QLineEdit>(barras->barra);
    else if (boleto)
        entrada = Controle<QLineEdit>(boleto->edit);
    if (!entrada) {
        MessageBox(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    entrada->setText(codigo);
}
