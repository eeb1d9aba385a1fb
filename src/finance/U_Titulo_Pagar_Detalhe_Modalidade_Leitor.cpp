// The serial barcode reader of the modality form: the port set up from the workstation's
// peripheral parameters on every show, its setup button, and each code read put into the barcode
// entry of the paying bank's tab.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_CodBar.h"

#include "db/DatabaseError.h"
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
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6018 */ * FROM novra_pcp.parametro_balanca\n"
                                             " WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao"));
        q->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(EmpresaAtual());
        q->ParamByName(QStringLiteral("estacao"))->SetAsString(NomeEstacao().toUpper());
        q->Open();
        if (q->IsEmpty())
            return;
        auto texto = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsString(); };
        auto numero = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
        ComPortLeitor->Port = texto("porta_leitor");
        switch (int(numero("bits_segundos_leitor"))) {
        case 2400: ComPortLeitor->BaudRate = TBaudRate::br2400; break;
        case 4800: ComPortLeitor->BaudRate = TBaudRate::br4800; break;
        case 9600: ComPortLeitor->BaudRate = TBaudRate::br9600; break;
        case 14400: ComPortLeitor->BaudRate = TBaudRate::br14400; break;
        case 19200: ComPortLeitor->BaudRate = TBaudRate::br19200; break;
        case 38400: ComPortLeitor->BaudRate = TBaudRate::br38400; break;
        default: break;
        }
        switch (int(numero("bits_dados_leitor"))) {
        case 5: ComPortLeitor->DataBits = TDataBits::dbFive; break;
        case 6: ComPortLeitor->DataBits = TDataBits::dbSix; break;
        case 7: ComPortLeitor->DataBits = TDataBits::dbSeven; break;
        case 8: ComPortLeitor->DataBits = TDataBits::dbEight; break;
        default: break;
        }
        const double parada = numero("Bits_Parada_leitor");
        ComPortLeitor->StopBits = parada == 1 ? TStopBits::sbOneStopBit : parada == 1.5 ? TStopBits::sbOne5StopBits : TStopBits::sbTwoStopBits;
        const QString paridade = texto("Paridade_leitor");
        ComPortLeitor->Parity = paridade == QLatin1String("Nenhum")               ? TParityBits::prNone
                                : paridade == QLatin1String("Par")                ? TParityBits::prEven
                                : paridade == QStringLiteral("Ímpar")             ? TParityBits::prOdd
                                : paridade == QLatin1String("Marca")              ? TParityBits::prMark
                                                                                  : TParityBits::prSpace;
        const QString fluxo = texto("Controle_Fluxo_leitor");
        if (fluxo == QLatin1String("Nenhum"))
            ComPortLeitor->FlowControl.SetFlowControl(TFlowControl::fcNone);
        else if (fluxo == QLatin1String("Hardware"))
            ComPortLeitor->FlowControl.SetFlowControl(TFlowControl::fcHardware);
        else if (fluxo == QLatin1String("Software"))
            ComPortLeitor->FlowControl.SetFlowControl(TFlowControl::fcSoftware);
        ComDataPacketLeitor->StartString.clear();
        ComDataPacketLeitor->StopString = QStringLiteral("\r\n");
        ComPortLeitor->Open();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        MessageBox(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de parâmetros "
                                  "ou no botão \"Leitor\" desta Tela!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    // The choices apply to the open port only; the parameters row is left as it is.
    try {
        if (ComPortLeitor->Connected())
            ComPortLeitor->Close();
        ShowComSetupDialog(ComPortLeitor, this);
        if (!ComPortLeitor->Connected())
            ComPortLeitor->Open();
    } catch (const std::exception &) {
    }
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
